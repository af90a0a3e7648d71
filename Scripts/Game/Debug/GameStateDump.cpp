#include "Scripts/Game/Debug/GameStateDump.h"

#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Time.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Ads/GoogleAdMobManager.h"
#include "Scripts/Game/Battle/BattleMgr.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Data/RecordToJson.h"

nlohmann::json GameStateDump::Capture() {
  BattleMgr& battle = *BattleMgr::Instance();
  GoogleAdMobManager* ads = GoogleAdMobManager::Instance();
  nlohmann::json dump;
  dump["scene"] = Platform::SceneManager::activeSceneName();
  dump["state"] = GameStateName(battle.CurState());
  dump["runState"] = GameRunningStateName(battle.CurRunState());
  dump["timeScale"] = Platform::Time::timeScale();
  dump["score"] = battle.CurScore;
  dump["record"] = RecordToJson(GameDataMgr::Instance()->generalData);
  dump["board"] = nlohmann::json::array();
  dump["waiting"] = nullptr;
  dump["panels"] = UIMgr::Instance()->ShownPanelNames();
  dump["banner"] = {{"shown", ads->bannerShown}, {"collapsible", ads->bannerCollapsible}};
  return dump;
}
