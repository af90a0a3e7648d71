/*
 * Sets up and takes down the surroundings of a battle. Entering shows the battle panel first and
 * announces the Init state last, since that announcement is what makes the panel build its board.
 */
#include "Scripts/Game/Scene/GameScene.h"

#include "Scripts/Framework/Music/MusicMgr.h"
#include "Scripts/Framework/Pool/PoolMgr.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Ads/GoogleAdMobManager.h"
#include "Scripts/Game/Battle/BattleMgr.h"
#include "Scripts/Game/UI/BattlePanel.h"
#include "Scripts/Game/UI/MainPanel.h"

void GameScene::EnterScene(std::function<void()> action) {
  (void)action;
  MusicMgr::Instance()->PlayBgMusic("jiubgying");
  // Synchronous, so the battle's listeners are in place before Init is announced.
  UIMgr::Instance()->ShowPanel<BattlePanel>(E_UILayer::Middle, nullptr, true);
  UIMgr::Instance()->HidePanel<MainPanel>(false);
  GoogleAdMobManager::Instance()->ShowBannerView(false);
  BattleMgr::Instance()->ChangeGameState(E_GameState::Init);
}

// WatermelonSceneMgr calls this before it asks for the next scene, so the pool is emptied while
// the old one is still in place.
void GameScene::ExitScene() {
  MusicMgr::Instance()->StopBgMusic();
  BattleMgr::Instance()->GameContinue();
  GoogleAdMobManager::Instance()->HideBannerView();
  PoolMgr::Instance()->ClearPool();
}
