#pragma once
#include "tools/contentgen/ThemeStyle.h"

namespace ContentGen {

// Theme 10: flower heads seen from above, petals reaching the circle, from a forget-me-not to a
// dahlia.
class BlossomStyle : public ThemeStyle {
 public:
  std::string Name() const override { return "Blossoms"; }
  void Paint(cairo_t* cr, int fruit, double px) const override;
  Color Key(int fruit) const override;

 private:
  static void PetalRing(cairo_t* cr, double px, int count, double r0, double r1, double width, double phase,
                        const Color& base, const Color& tip, double roundness);
  static void Centre(cairo_t* cr, double px, double r, const Color& c, const Color& dots, int dotCount);
};

}  // namespace ContentGen
