#pragma once
#include "tools/contentgen/BackgroundStyle.h"

namespace ContentGen {

// Background 9 (index 8): an autumn sunset with birds, a field of fallen leaves, pumpkins.
class AutumnBackground : public BackgroundStyle {
 public:
  void Backdrop(cairo_t* cr) const override;
  void Bottom(cairo_t* cr) const override;
  void Decoration(cairo_t* cr) const override;

 private:
  static void Pumpkin(cairo_t* cr, double x, double y, double s);
};

}  // namespace ContentGen
