#pragma once
#include "tools/contentgen/BackgroundStyle.h"

namespace ContentGen {

// The challenge box's background ("bc1", "bc1_d"): a sunny fairground with bunting and confetti
// over a circus stage. The seesaw stands on the stage, so it has no props.
class FairgroundBackground : public BackgroundStyle {
 public:
  void Backdrop(cairo_t* cr) const override;
  void Bottom(cairo_t* cr) const override;
  void Decoration(cairo_t*) const override {}
};

}  // namespace ContentGen
