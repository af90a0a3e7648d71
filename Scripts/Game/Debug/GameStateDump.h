#pragma once
#include <nlohmann/json.hpp>

// One JSON object that tells what the game is doing: the runner's `dump` and the flow tests read
// it. Keys stay stable: scene, state, runState, timeScale, score, record, board, waiting, panels,
// banner.
class GameStateDump {
 public:
  static nlohmann::json Capture();
};
