#pragma once
#include "tools/contentgen/BackgroundStyle.h"

namespace ContentGen {

// The challenge box's background ("bc1", "bc1_d"): a sunny fairground with bunting and confetti
// over a circus stage. The seesaw stands on the stage, so it has no props.
class FairgroundBackground : public BackgroundStyle {
 public:
  // The backdrop's bunting ends above this, in backdrop units from the top: stretched over the
  // tallest field (2700 units at 0.40) it stays above the waiting fruit, whose top is 322 units
  // down (the spawn point 400 down, less a Fruit_5's radius of 78).
  static constexpr int kBuntingBottom = 150;

  void Backdrop(cairo_t* cr) const override;
  void Bottom(cairo_t* cr) const override;
  void Decoration(cairo_t*) const override {}
};

}  // namespace ContentGen
