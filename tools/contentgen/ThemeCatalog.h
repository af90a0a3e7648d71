#pragma once
#include "tools/contentgen/ThemeStyle.h"

namespace ContentGen {

// The ten fruit themes, numbered 1..10 as in the sprite names (theme index + 1).
class ThemeCatalog {
 public:
  static constexpr int kThemeCount = 10;
  static const ThemeStyle& Theme(int number);
};

}  // namespace ContentGen
