#pragma once
#include "tools/contentgen/Canvas.h"

namespace ContentGen {

// The paper piece of the watermelon celebration's confetti: a white strip with a crease, lit on
// one half, on a clear square. The particle system tints it, so one texture serves every colour;
// its spin turns the crease through the light, and the piece seems to flutter.
class ConfettiPainter {
 public:
  static constexpr int kSize = 64;
  static constexpr const char* kName = "confetti";
  static Canvas Paint();
};

}  // namespace ContentGen
