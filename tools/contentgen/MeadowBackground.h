#pragma once
#include "tools/contentgen/BackgroundStyle.h"

namespace ContentGen {

// Background 2 (index 1): a meadow under a blue sky: sun, clouds and hills, grass over soil, flowers.
class MeadowBackground : public BackgroundStyle {
 public:
  void Backdrop(cairo_t* cr) const override;
  void Bottom(cairo_t* cr) const override;
  void Decoration(cairo_t* cr) const override;
};

}  // namespace ContentGen
