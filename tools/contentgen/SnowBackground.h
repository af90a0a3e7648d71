#pragma once
#include "tools/contentgen/BackgroundStyle.h"

namespace ContentGen {

// Background 8 (index 7): snowy hills in falling snow, snow drifts, a snowy pine and a snowman.
class SnowBackground : public BackgroundStyle {
 public:
  void Backdrop(cairo_t* cr) const override;
  void Bottom(cairo_t* cr) const override;
  void Decoration(cairo_t* cr) const override;

 private:
  static void Pine(cairo_t* cr, double x, double y, double s, bool snow);
  static void Snowman(cairo_t* cr, double x, double y, double s);
};

}  // namespace ContentGen
