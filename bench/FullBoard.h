#pragma once
// A saved board of 60 resting fruits, for the drawn-frame benchmark and the allocation check of
// the same scene.
#include <vector>

#include "Scripts/Game/Data/FruitForceState.h"

namespace fullboard {

constexpr int kFruits = 60;

// Rows of eight of the six smallest sizes filling the box from the floor up; no two neighbours
// (beside, above or across) are equal, so the board comes to rest without a merge.
inline std::vector<FruitForceState> Fruits() {
  constexpr int kPerRow = 8;
  std::vector<FruitForceState> board;
  for (int i = 0; i < kFruits; ++i) {
    FruitForceState state;
    state.fruitId = static_cast<E_FruitId>(1 + i % 6);
    state.order = i;
    state.fruitPositionX = -4.2f + static_cast<float>(i % kPerRow) * 1.2f;
    state.fruitPositionY = -7.0f + static_cast<float>(i / kPerRow) * 1.3f;
    board.push_back(state);
  }
  return board;
}

}  // namespace fullboard
