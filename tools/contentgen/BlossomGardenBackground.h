#pragma once
#include "tools/contentgen/BackgroundStyle.h"

namespace ContentGen {

// Background 11 (index 10): a blossom garden: flowering branches and falling petals, a stone path,
// a stone lantern among flowers.
class BlossomGardenBackground : public BackgroundStyle {
 public:
  void Backdrop(cairo_t* cr) const override;
  void Bottom(cairo_t* cr) const override;
  void Decoration(cairo_t* cr) const override;

 private:
  static void Lantern(cairo_t* cr, double x, double y, double s);
  static void Petals(cairo_t* cr, uint64_t seed, int count, double y0, double y1, double size);
};

}  // namespace ContentGen
