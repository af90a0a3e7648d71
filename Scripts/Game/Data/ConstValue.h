#pragma once
#include <map>
#include <vector>

#include "Scripts/Game/Data/E_FruitId.h"

// The fixed tables of the game, built once before first use and never changed.
class ConstValue {
 public:
  // Base scale of each fruit (times GameDataMgr::fruitscale on the board).
  static const std::map<E_FruitId, float> FruitScaleParam;
  // Display order of the ten fruit themes in the skin panel; the first three are owned at start.
  static const std::vector<int> ThemeIndexList;
  // Points of each fruit: twice its id, but the watermelon is worth 24.
  static const std::map<E_FruitId, int> FruitScore;
  // Gravity scale of a fruit's body at rest; a fruit just put on the board gets five times this.
  static const float DefaultGravityScale;
};
