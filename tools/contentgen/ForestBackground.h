#pragma once
#include "tools/contentgen/BackgroundStyle.h"

namespace ContentGen {

// Background 7 (index 6): a forest: sunbeams through layers of firs, a mossier floor than the meadow's,
// toadstools.
class ForestBackground : public BackgroundStyle {
 public:
  void Backdrop(cairo_t* cr) const override;
  void Bottom(cairo_t* cr) const override;
  void Decoration(cairo_t* cr) const override;
};

}  // namespace ContentGen
