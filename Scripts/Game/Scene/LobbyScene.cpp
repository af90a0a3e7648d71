/*
 * Shows the main panel, runs the legacy import if the record has not been through it, then either
 * finishes the loading panel or shows the banner. Only an arrival from Entry has a loading panel
 * to finish.
 */
#include "Scripts/Game/Scene/LobbyScene.h"

#include "Scripts/Framework/Pool/PoolMgr.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Ads/GoogleAdMobManager.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Legacy/SQLiteDataFetcher.h"
#include "Scripts/Game/Scene/WatermelonSceneMgr.h"
#include "Scripts/Game/UI/BattlePanel.h"
#include "Scripts/Game/UI/LoadingPanel.h"
#include "Scripts/Game/UI/MainPanel.h"

void LobbyScene::EnterScene(std::function<void()> action) {
  UIMgr& ui = *UIMgr::Instance();
  ui.ShowPanel<MainPanel>(E_UILayer::Middle);
  ui.HidePanel<BattlePanel>(false);

  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  if (!record.isLoadOldData) {
    // Set before the import starts; it reaches the store with the record's next save.
    record.isLoadOldData = true;
    // Both saved boards are emptied before the import, so its closing save stores them empty. If
    // the import finds no readable database it saves nothing, and these changes wait in memory.
    record.fruitForceStates.clear();
    record.fruitChallengeForceStates.clear();
    SQLiteDataFetcher::Instance()->Init();
  }

  if (WatermelonSceneMgr::Instance()->LastScene == E_WatermelonScene::Entry) {
    ui.GetPanel<LoadingPanel>([](LoadingPanel* panel) { panel->LoadingComplete(); });
  } else {
    GoogleAdMobManager::Instance()->ShowBannerView(true);
  }
  if (action) action();
}

void LobbyScene::ExitScene() {
  GoogleAdMobManager::Instance()->HideBannerView();
  PoolMgr::Instance()->ClearPool();
}
