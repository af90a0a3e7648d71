#pragma once
#include "tools/contentgen/ThemeStyle.h"

namespace ContentGen {

// Theme 8: iced donuts seen from above, each icing its own colour and topping.
class DonutStyle : public ThemeStyle {
 public:
  std::string Name() const override { return "Donuts"; }
  void Paint(cairo_t* cr, int fruit, double px) const override;
  Color Key(int fruit) const override;

 private:
  static void IcingPath(cairo_t* cr, uint64_t seed, double inner, double outer);
};

}  // namespace ContentGen
