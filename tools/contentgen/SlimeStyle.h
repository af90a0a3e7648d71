#pragma once
#include "tools/contentgen/ThemeStyle.h"

namespace ContentGen {

// Theme 7: jelly slimes with faces, a rainbow of them up to the crowned king.
class SlimeStyle : public ThemeStyle {
 public:
  std::string Name() const override { return "Slimes"; }
  void Paint(cairo_t* cr, int fruit, double px) const override;
  Color Key(int fruit) const override;
};

}  // namespace ContentGen
