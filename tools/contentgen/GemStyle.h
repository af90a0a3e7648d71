#pragma once
#include "tools/contentgen/ThemeStyle.h"

namespace ContentGen {

// Theme 5: round brilliant-cut gems seen from above, a rainbow from ruby to diamond.
class GemStyle : public ThemeStyle {
 public:
  std::string Name() const override { return "Gems"; }
  void Paint(cairo_t* cr, int fruit, double px) const override;
  Color Key(int fruit) const override;
};

}  // namespace ContentGen
