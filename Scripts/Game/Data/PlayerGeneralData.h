#pragma once
#include <span>
#include <vector>

#include "Platform/Core/FieldTable.h"
#include "Scripts/Game/Data/BaseData.h"
#include "Scripts/Game/Data/E_FruitId.h"
#include "Scripts/Game/Data/FruitForceState.h"
#include "Scripts/Game/Data/IFruitBody.h"

// The player's record: progress, settings, unlocks and the two saved boards. Every field is
// stored under its own name; the order below is the stored order.
class PlayerGeneralData : public BaseData<PlayerGeneralData> {
 public:
  // The one-time import of the older version's data has run.
  bool isLoadOldData = false;
  // Selected background 0..10 and fruit theme 0..9.
  int backgroundid = 0;
  int themeid = 0;
  int bestscore = 0;
  // Watermelons made (two Fruit_10 merged).
  int watermelonnum = 0;
  // Score of the game in progress.
  int curGameScore = 0;
  // Scores of the interrupted classic and challenge games.
  int normalGameScore = 0;
  int challengeGameScore = 0;
  // Shake props owned, never below 0.
  int shakepropnum = 3;
  // Lock flag per theme and per background (true = locked); 10 and 11 entries.
  std::vector<bool> themeLockList = {false, false, true, true, true, true, true, true, false, true};
  std::vector<bool> bgLockList = {false, false, false, false, true, true, true, true, true, true, true};
  // Saved boards of the classic and challenge games, in the play field's list order.
  std::vector<FruitForceState> fruitForceStates;
  std::vector<FruitForceState> fruitChallengeForceStates;
  // The fruit waiting to be dropped when each mode's game was saved.
  E_FruitId newFruitId = E_FruitId::None;
  E_FruitId newFruitChallengeId = E_FruitId::None;
  // The first-game guide has been shown.
  bool isLoadGuide = false;
  bool isMusic = true;
  bool isSound = true;
  // Vibration on.
  bool isShake = true;
  // The challenge seesaw's rotation (degrees) and angular velocity when its game was saved.
  float seeswaAngle = 0;
  float seeswaAngularVelocity = 0;
  // The older version reported a saved game (set only by the import).
  bool hassavedata = false;

  // The 22 stored fields, in declaration order.
  static const Platform::FieldTable& Fields();

  // After a load: brings values that damaged data can break back into their ranges (lock lists
  // of 10 and 11 entries, theme 0..9, background 0..10, props not below 0).
  void Init() override;

  // Unlocks and selects a theme, and saves.
  void SetThemeLockList(int index);
  // Unlocks a theme only; no selection, no save.
  void UnlockThemeLockList(int index);
  void SetBgLockList(int index);
  void UnlockBgLockList(int index);
  // Adds num props (never below 0) and saves.
  void ChangeShakePropNum(int num);
  // Stores the running score; a new best score is kept and saved.
  void SaveCurScore(int score);

  // Captures the board into the current game mode's list (GameDataMgr::gamemode) and saves.
  // Null entries are skipped.
  void SaveAllFruitState(std::span<const IFruitBody* const> fruits);
  template <class Item>
  void SaveAllFruitState(const std::vector<Item*>& fruits) {
    const std::vector<const IFruitBody*> bodies(fruits.begin(), fruits.end());
    SaveAllFruitState(std::span<const IFruitBody* const>(bodies));
  }
};
