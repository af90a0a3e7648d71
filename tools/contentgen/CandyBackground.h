#pragma once
#include "tools/contentgen/BackgroundStyle.h"

namespace ContentGen {

// Background 6 (index 5): candy land: sugar dots and clouds, a layer cake with icing drips, a lollipop and
// a candy cane.
class CandyBackground : public BackgroundStyle {
 public:
  void Backdrop(cairo_t* cr) const override;
  void Bottom(cairo_t* cr) const override;
  void Decoration(cairo_t* cr) const override;

 private:
  static void Lollipop(cairo_t* cr, double x, double y, double s, const Color& a, const Color& b);
  static void CandyCane(cairo_t* cr, double x, double y, double s);
};

}  // namespace ContentGen
