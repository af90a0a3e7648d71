#pragma once
#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/FontFace.h"

namespace ContentGen {

// The house ad network's creatives: promotions of the game's own modes, themes and backgrounds.
// Sizes are canvas units at scale 1: a banner strip 1080 x 160, the tall collapsible banner
// 1080 x 640, a full-screen ad 1080 x 1920, the close mark 100 x 100.
class AdCreativePainter {
 public:
  static constexpr int kBanners = 3;
  static constexpr int kFullScreens = 4;

  static Canvas Banner(int number, const FontFace& font, double scale);
  static Canvas TallBanner(const FontFace& font, double scale);
  static Canvas FullScreen(int number, const FontFace& font, double scale);
  static Canvas Close(double scale);
};

}  // namespace ContentGen
