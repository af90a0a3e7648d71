#include "Scripts/Game/Debug/GameStateDump.h"

#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Time.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Ads/GoogleAdMobManager.h"
#include "Scripts/Game/Battle/BattleMgr.h"
#include "Scripts/Game/Data/GameDataMgr.h"

namespace {

nlohmann::json BoardJson(const std::vector<FruitForceState>& board) {
  nlohmann::json list = nlohmann::json::array();
  for (const FruitForceState& fruit : board) {
    list.push_back({{"fruitId", FruitIdName(fruit.fruitId)},
                    {"order", fruit.order},
                    {"fruitPositionX", fruit.fruitPositionX},
                    {"fruitPositionY", fruit.fruitPositionY},
                    {"fruitRotarion", fruit.fruitRotarion},
                    {"velocityX", fruit.velocityX},
                    {"velocityY", fruit.velocityY},
                    {"angularVelocity", fruit.angularVelocity}});
  }
  return list;
}

nlohmann::json RecordJson(const PlayerGeneralData& r) {
  return {{"isLoadOldData", r.isLoadOldData},
          {"backgroundid", r.backgroundid},
          {"themeid", r.themeid},
          {"bestscore", r.bestscore},
          {"watermelonnum", r.watermelonnum},
          {"curGameScore", r.curGameScore},
          {"normalGameScore", r.normalGameScore},
          {"challengeGameScore", r.challengeGameScore},
          {"shakepropnum", r.shakepropnum},
          {"themeLockList", r.themeLockList},
          {"bgLockList", r.bgLockList},
          {"fruitForceStates", BoardJson(r.fruitForceStates)},
          {"fruitChallengeForceStates", BoardJson(r.fruitChallengeForceStates)},
          {"newFruitId", FruitIdName(r.newFruitId)},
          {"newFruitChallengeId", FruitIdName(r.newFruitChallengeId)},
          {"isLoadGuide", r.isLoadGuide},
          {"isMusic", r.isMusic},
          {"isSound", r.isSound},
          {"isShake", r.isShake},
          {"seeswaAngle", r.seeswaAngle},
          {"seeswaAngularVelocity", r.seeswaAngularVelocity},
          {"hassavedata", r.hassavedata}};
}

}  // namespace

nlohmann::json GameStateDump::Capture() {
  BattleMgr& battle = *BattleMgr::Instance();
  GoogleAdMobManager* ads = GoogleAdMobManager::Instance();
  nlohmann::json dump;
  dump["scene"] = Platform::SceneManager::activeSceneName();
  dump["state"] = GameStateName(battle.CurState());
  dump["runState"] = GameRunningStateName(battle.CurRunState());
  dump["timeScale"] = Platform::Time::timeScale();
  dump["score"] = battle.CurScore;
  dump["record"] = RecordJson(GameDataMgr::Instance()->generalData);
  dump["board"] = nlohmann::json::array();
  dump["waiting"] = nullptr;
  dump["panels"] = UIMgr::Instance()->ShownPanelNames();
  dump["banner"] = {{"shown", ads->bannerShown}, {"collapsible", ads->bannerCollapsible}};
  return dump;
}
