#pragma once
#include "tools/contentgen/ThemeStyle.h"

namespace ContentGen {

// Theme 3: space, from a little moon to the sun.
class PlanetStyle : public ThemeStyle {
 public:
  std::string Name() const override { return "Space"; }
  void Paint(cairo_t* cr, int fruit, double px) const override;
  Color Key(int fruit) const override;

 private:
  static void Craters(cairo_t* cr, uint64_t seed, int count, const Color& base, double maxSize);
  // Horizontal cloud bands of a gas giant, warped to the sphere.
  static void Bands(cairo_t* cr, uint64_t seed, const Color* colors, int count, double wobble);
  static void Earth(cairo_t* cr, double px);
  static void Lava(cairo_t* cr, double px);
  static void Sun(cairo_t* cr, double px);
  static void Ringed(cairo_t* cr, double px);
  // Night side and the thin lit atmosphere that make a disc a planet.
  static void Terminator(cairo_t* cr, double px, const Color& glow);
};

}  // namespace ContentGen
