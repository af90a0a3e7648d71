#pragma once
#include "tools/contentgen/Canvas.h"

namespace ContentGen {

// Soft shadows and glows: a three-pass box blur, close to a Gaussian, on a canvas in place.
class Blur {
 public:
  static void Apply(Canvas& canvas, double radius);
};

}  // namespace ContentGen
