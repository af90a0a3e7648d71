#include "Scripts/Game/UI/BattlePanel.h"

#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "Scripts/Game/Battle/BattleMgr.h"
#include "Scripts/Game/Data/GameDataMgr.h"

void BattlePanel::ShowMe() {
  EventCenter::Instance()->AddEventListener(E_EventType::E_GameState_Init, Callback<>(this, &BattlePanel::Init));
  EventCenter::Instance()->AddEventListener(E_EventType::E_Restart, Callback<>(this, &BattlePanel::Restart));
}

void BattlePanel::HideMe() {
  EventCenter::Instance()->RemoveEventListener(E_EventType::E_GameState_Init, Callback<>(this, &BattlePanel::Init));
  EventCenter::Instance()->RemoveEventListener(E_EventType::E_Restart, Callback<>(this, &BattlePanel::Restart));
}

void BattlePanel::Init() {
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  record.curGameScore = GameDataMgr::Instance()->gamemode == 0 ? record.normalGameScore : record.challengeGameScore;
  BattleMgr::Instance()->ChangeGameState(E_GameState::Playing);
}

void BattlePanel::Restart() { BattleMgr::Instance()->ChangeGameState(E_GameState::Playing); }
