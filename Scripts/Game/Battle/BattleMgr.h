#pragma once
#include <string>

#include "Scripts/Framework/Singleton/BaseManager.h"
#include "Scripts/Game/Battle/E_GameState.h"
#include "Scripts/Game/Data/E_FruitId.h"

// The standing of the current game: battle state, run state, running score and the global time
// scale (0 while paused or lost, 1 otherwise). Every start, end, pause, loss or restart of a
// game goes through one of its operations; it announces each change through the event center.
class BattleMgr : public BaseManager<BattleMgr> {
 public:
  E_GameState CurState() const { return curState; }
  E_GameRunningState CurRunState() const { return curRunState; }

  void ChangeGameState(E_GameState state);
  void GamePause();
  void GameContinue();
  // Stores the score and announces the end; the state stays as it is.
  void GameEnd();
  void Restart();
  // Play goes on after a loss, silently back in Playing.
  void Continue();
  // Vibrates for `time` ms when the player's vibration switch is on.
  void StartVibrate(int time);
  // "fruit_" + (theme + 1) + "_" + id: the fruit's sprite in the current theme (SpriteNames::Fruit).
  std::string GetFruitImgName(E_FruitId fruitId) const;

  // Score of the game in progress; the play field adds to it directly.
  int CurScore = 0;

  // The last loss beat the best score stored before it (the fail panel celebrates it). Not saved.
  bool LostWithNewBest() const { return lostWithNewBest; }

 private:
  friend class BaseManager<BattleMgr>;
  BattleMgr() = default;

  E_GameRunningState curRunState = E_GameRunningState::Play;
  E_GameState curState = E_GameState::None;
  bool lostWithNewBest = false;
};
