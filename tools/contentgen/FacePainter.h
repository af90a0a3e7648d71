#pragma once
#include <cairo.h>

#include "tools/contentgen/Color.h"

namespace ContentGen {

// Cute faces for the animal and slime themes, in the unit space of a fruit.
class FacePainter {
 public:
  enum class Eyes { Dot, Shiny, Happy, Sleepy, Wink };
  enum class Mouth { Smile, Cat, Open, Small, Beak };

  // A pair of eyes `spacing` apart around x = 0 at height y, each `size` tall.
  static void DrawEyes(cairo_t* cr, double px, Eyes kind, double y, double spacing, double size,
                       const Color& ink = Color(0.13, 0.09, 0.12));
  static void DrawBlush(cairo_t* cr, double y, double spacing, double size,
                        const Color& c = Color(1, 0.45, 0.55, 0.55));
  static void DrawMouth(cairo_t* cr, double px, Mouth kind, double y, double size,
                        const Color& ink = Color(0.13, 0.09, 0.12));
};

}  // namespace ContentGen
