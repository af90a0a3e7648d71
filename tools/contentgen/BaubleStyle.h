#pragma once
#include "tools/contentgen/ThemeStyle.h"

namespace ContentGen {

// Theme 9: festive glass baubles, each colour with its own pattern and a gold cap.
class BaubleStyle : public ThemeStyle {
 public:
  std::string Name() const override { return "Baubles"; }
  void Paint(cairo_t* cr, int fruit, double px) const override;
  Color Key(int fruit) const override;

 private:
  // A curved band across the ball between heights y0 and y1 (as seen slightly from above).
  static void Band(cairo_t* cr, double y0, double y1);
  static void Snowflake(cairo_t* cr, double px, double x, double y, double r, const Color& c);
  static void Cap(cairo_t* cr, double px);
};

}  // namespace ContentGen
