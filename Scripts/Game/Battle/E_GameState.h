#pragma once
#include <string>

// The battle state.
enum class E_GameState : int {
  None = 0,
  Init = 1,
  Playing = 2,
  NearDeath = 3,  // kept for its value; nothing requests it
  Win = 4,        // kept for its value; nothing requests it
  Lose = 5,
};

// Whether the game runs or is paused.
enum class E_GameRunningState : int {
  None = 0,
  Pause = 1,
  Play = 2,
};

std::string GameStateName(E_GameState state);
std::string GameRunningStateName(E_GameRunningState state);
