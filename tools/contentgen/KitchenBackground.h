#pragma once
#include "tools/contentgen/BackgroundStyle.h"

namespace ContentGen {

// Background 1 (index 0): a warm kitchen: gingham with hearts behind the box, a wooden table, jam jars.
class KitchenBackground : public BackgroundStyle {
 public:
  void Backdrop(cairo_t* cr) const override;
  void Bottom(cairo_t* cr) const override;
  void Decoration(cairo_t* cr) const override;
};

}  // namespace ContentGen
