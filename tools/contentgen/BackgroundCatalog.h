#pragma once
#include "tools/contentgen/BackgroundStyle.h"

namespace ContentGen {

// The eleven box backgrounds, by index 0..10 as in the play field's sprite names ("bgN_2"; the
// skin panel's names count from 1: "bN" is index N - 1), and the challenge box's own.
class BackgroundCatalog {
 public:
  static constexpr int kBackgroundCount = 11;
  static const BackgroundStyle& Background(int index);
  static const BackgroundStyle& Challenge();
};

}  // namespace ContentGen
