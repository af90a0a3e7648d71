/*
 * Moves a game between its states and keeps the time scale, run state and stored score in step.
 * ChangeGameState records and logs the new state before firing its event, so a listener already
 * reads the new one. Restart and Continue set the state directly and fire their own events, so no
 * state event goes out for them.
 */
#include "Scripts/Game/Battle/BattleMgr.h"

#include "Platform/Analytics/CrashReporter.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"
#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Common/SpriteNames.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/UI/FailPanel.h"
#include "Scripts/Game/Vibration/Vibration.h"

void BattleMgr::ChangeGameState(E_GameState state) {
  if (state == curState) return;
  // Set before the event goes out: the Init listener calls back in here, and a later assignment
  // would overwrite the Playing it asked for.
  curState = state;
  const std::string name = GameStateName(state);
  Platform::CrashReporter::Log("GameState: " + name);
  Platform::Log::Info("Enter Game State: " + name);

  EventCenter& events = *EventCenter::Instance();
  switch (state) {
    case E_GameState::Init:
      // The play field loads the mode's saved score, rebuilds the board and asks for Playing
      // before this returns; the running score then starts from what it shows.
      events.EventTrigger(E_EventType::E_GameState_Init);
      CurScore = GameDataMgr::Instance()->generalData.curGameScore;
      break;
    case E_GameState::Playing:
      events.EventTrigger(E_EventType::E_GameState_Playing);
      break;
    case E_GameState::NearDeath:
      events.EventTrigger(E_EventType::E_GameState_NearDeath);
      break;
    case E_GameState::Lose:
      Platform::Time::SetTimeScale(0);
      curRunState = E_GameRunningState::Pause;
      // Compared before the save, against the best score as it stood; an equal score is no new
      // best. The panel shown below reads the result.
      lostWithNewBest = CurScore > GameDataMgr::Instance()->generalData.bestscore;
      GameDataMgr::Instance()->generalData.SaveCurScore(CurScore);
      events.EventTrigger(E_EventType::E_GameState_Lose);
      UIMgr::Instance()->ShowPanel<FailPanel>(E_UILayer::Middle);
      break;
    case E_GameState::None:
    case E_GameState::Win:
      break;
  }
}

void BattleMgr::GamePause() {
  Platform::Time::SetTimeScale(0);
  curRunState = E_GameRunningState::Pause;
}

void BattleMgr::GameContinue() {
  Platform::Time::SetTimeScale(1);
  curRunState = E_GameRunningState::Play;
}

void BattleMgr::GameEnd() {
  GameDataMgr::Instance()->generalData.SaveCurScore(CurScore);
  EventCenter::Instance()->EventTrigger(E_EventType::E_GameEnd);
}

void BattleMgr::Restart() {
  // None, so that the next request for Init is not dropped as a repeat.
  curState = E_GameState::None;
  CurScore = 0;
  Platform::Time::SetTimeScale(1);
  curRunState = E_GameRunningState::Play;
  // Init reads the running score back from the record, so zeroing CurScore alone would not last.
  GameDataMgr::Instance()->generalData.SaveCurScore(0);
  EventCenter::Instance()->EventTrigger(E_EventType::E_Restart);
}

void BattleMgr::Continue() {
  curState = E_GameState::Playing;
  Platform::Time::SetTimeScale(1);
  curRunState = E_GameRunningState::Play;
  EventCenter::Instance()->EventTrigger(E_EventType::E_Continue);
}

void BattleMgr::StartVibrate(int time) {
  if (GameDataMgr::Instance()->generalData.isShake) Vibration::VibrateAndroid(time);
}

std::string BattleMgr::GetFruitImgName(E_FruitId fruitId) const {
  return SpriteNames::Fruit(GameDataMgr::Instance()->generalData.themeid, static_cast<int>(fruitId));
}
