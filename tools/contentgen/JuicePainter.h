#pragma once
#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/Color.h"

namespace ContentGen {

// Particle textures of the merge burst, in a fruit's juice colour: kind 1 a splash, kind 2 a drop,
// kind 3 a sparkle.
class JuicePainter {
 public:
  static constexpr int kSize = 64;
  static Canvas Paint(int kind, const Color& juice, uint64_t seed);

 private:
  static void Splash(cairo_t* cr, const Color& c, uint64_t seed);
  static void Drop(cairo_t* cr, const Color& c);
  static void Sparkle(cairo_t* cr, const Color& c);
};

}  // namespace ContentGen
