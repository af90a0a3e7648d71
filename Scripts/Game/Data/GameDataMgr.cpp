/*
 * Moves the player's record between memory and the store; the isLoad flag makes repeated loads do
 * nothing, so unsaved changes survive them.
 */
#include "Scripts/Game/Data/GameDataMgr.h"

#include "Platform/Core/Log.h"
#include "Scripts/Framework/Data/PlayerPrefsDataMgr.h"

void GameDataMgr::LoadAllData() {
  if (isLoad) return;
  isLoad = true;
  generalData.Load();
  Platform::Log::Info("Game data loading completed.");
}

void GameDataMgr::SaveAllData() {
  generalData.Save();
  Platform::Log::Info("Game data is saved.");
}

void GameDataMgr::DeleteAllData() { PlayerPrefsDataMgr::Instance()->DeleteAllData(); }
