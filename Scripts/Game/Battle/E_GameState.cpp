/*
 * Turns the two state enums into readable names, which BattleMgr uses for its log and crash report
 * lines.
 */
#include "Scripts/Game/Battle/E_GameState.h"

std::string GameStateName(E_GameState state) {
  switch (state) {
    case E_GameState::None:
      return "None";
    case E_GameState::Init:
      return "Init";
    case E_GameState::Playing:
      return "Playing";
    case E_GameState::NearDeath:
      return "NearDeath";
    case E_GameState::Win:
      return "Win";
    case E_GameState::Lose:
      return "Lose";
  }
  // Reached only by a value outside the enum: a cast 7 comes out as "7".
  return std::to_string(static_cast<int>(state));
}

std::string GameRunningStateName(E_GameRunningState state) {
  switch (state) {
    case E_GameRunningState::None:
      return "None";
    case E_GameRunningState::Pause:
      return "Pause";
    case E_GameRunningState::Play:
      return "Play";
  }
  return std::to_string(static_cast<int>(state));
}
