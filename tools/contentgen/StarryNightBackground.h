#pragma once
#include "tools/contentgen/BackgroundStyle.h"

namespace ContentGen {

// Background 4 (index 3): a starry night: a crescent moon over dark hills, a meadow with fireflies,
// glowing toadstools.
class StarryNightBackground : public BackgroundStyle {
 public:
  void Backdrop(cairo_t* cr) const override;
  void Bottom(cairo_t* cr) const override;
  void Decoration(cairo_t* cr) const override;
};

}  // namespace ContentGen
