#pragma once
#include <cairo.h>

#include "tools/contentgen/Color.h"

namespace ContentGen {

// The eleven box backgrounds (index 0..10) and the challenge mode's own, drawn in canvas units
// of a 1080 x 1920 portrait screen:
//   backdrop   kBackdropW x kBackdropH: the whole play field behind the box ("bgN_2", "bc1");
//   bottom     kBottomW x kBottomH: the box floor, its top kLip units a ragged edge (grass, icing)
//              over the floor line ("bgN_1", "bc1_d");
//   decoration kDecoW x kDecoH: props standing on the floor at both sides, bottom-aligned with the
//              floor line ("bgN_3").
class BackgroundPainter {
 public:
  static constexpr int kCount = 11;
  static constexpr int kBackdropW = 1080, kBackdropH = 1920;
  static constexpr int kBottomW = 1080, kBottomH = 400, kLip = 70;
  static constexpr int kDecoW = 1080, kDecoH = 300;

  static void Backdrop(cairo_t* cr, int index);
  static void Bottom(cairo_t* cr, int index);
  static void Decoration(cairo_t* cr, int index);
  static void ChallengeBackdrop(cairo_t* cr);
  static void ChallengeBottom(cairo_t* cr);
  // The colour a background is known by, for its icon's frame.
  static Color Tint(int index);
};

}  // namespace ContentGen
