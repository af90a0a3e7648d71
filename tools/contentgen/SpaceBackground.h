#pragma once
#include "tools/contentgen/BackgroundStyle.h"

namespace ContentGen {

// Background 10 (index 9): deep space: nebulae, stars and a ringed planet, the moon's surface, crystals.
class SpaceBackground : public BackgroundStyle {
 public:
  void Backdrop(cairo_t* cr) const override;
  void Bottom(cairo_t* cr) const override;
  void Decoration(cairo_t* cr) const override;

 private:
  static void Crystal(cairo_t* cr, double x, double y, double s, const Color& c, double tilt);
};

}  // namespace ContentGen
