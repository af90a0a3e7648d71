#pragma once
#include "tools/contentgen/ThemeStyle.h"

namespace ContentGen {

// Theme 4: round animal faces, from a chick to a panda.
class AnimalStyle : public ThemeStyle {
 public:
  std::string Name() const override { return "Animals"; }
  void Paint(cairo_t* cr, int fruit, double px) const override;
  Color Key(int fruit) const override;

 private:
  // A shaded head circle with its outline; gloss is soft, as on fur.
  static void Head(cairo_t* cr, double px, double cy, double r, const Color& c);
  static void HeadFinish(cairo_t* cr, double px, double cy, double r, const Color& c);
  static void RoundEar(cairo_t* cr, double px, double x, double y, double r, const Color& c, const Color& inner);
  static void PointedEar(cairo_t* cr, double px, double x, double y, double size, double tilt, const Color& c,
                         const Color& inner);
  static void Snout(cairo_t* cr, double px, double y, double rx, double ry, const Color& c, const Color& nose);
};

}  // namespace ContentGen
