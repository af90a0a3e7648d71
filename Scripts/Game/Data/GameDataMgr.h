#pragma once
#include "Scripts/Framework/Singleton/BaseManager.h"
#include "Scripts/Game/Data/PlayerGeneralData.h"

// Owns the player's record and the values that live only for this run of the app.
class GameDataMgr : public BaseManager<GameDataMgr> {
 public:
  PlayerGeneralData generalData;
  // The skin panel has been offered automatically in this run.
  bool checkSkinflag = false;
  // The skin panel was opened automatically from the main panel.
  bool ishomeIn = false;
  // Games started from the main panel in this run.
  int loginnum = 0;
  // Theme or background index shown in the skin panel's preview.
  int curSkinIndex = 0;
  // The game modes, as gamemode holds them.
  static constexpr int kClassic = 0;
  static constexpr int kChallenge = 1;
  // Current game mode: kClassic or kChallenge.
  int gamemode = kClassic;
  // Factor on every fruit's scale, chosen from the screen's aspect ratio.
  float fruitscale = 1.0f;

  bool IsClassic() const { return gamemode == kClassic; }

  // Loads the record once per run.
  void LoadAllData();
  void SaveAllData();
  // Deletes every stored key.
  void DeleteAllData();

 private:
  friend class BaseManager<GameDataMgr>;
  GameDataMgr() = default;

  bool isLoad = false;
};
