/*
 * Compares the screen with the reference resolution along each axis and combines the two ratios
 * into one canvas scale, in the way the match mode selects.
 */
#include "Platform/UI/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/FieldTable.h"

FRUITSTACK_SEQUENTIAL_ENUM_FIELD(Platform::CanvasScaler::ScreenMatchMode, "CanvasScaler.ScreenMatchMode",
                                 "MatchWidthOrHeight", "Expand", "Shrink");

namespace Platform {

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
  // Keeps zero out of the divisions and non-positive ratios out of the logarithms below.
  if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float byWidth = screenWidth / referenceResolution.x;
  const float byHeight = screenHeight / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      // A 1080 x 2400 screen against 1080 x 1920 gives ratios 1 and 1.25. Expand takes 1, for a
      // canvas of 1080 x 2400 units; Shrink takes 1.25, for 864 x 1920.
      return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
      return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight: {
      // Blended in log space, so a 2x change either way counts the same.
      const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      // Ratios 2 and 0.5 at t = 0.5 have logs 1 and -1, which cancel to a scale of 1; a plain
      // average would give 1.25.
      return std::pow(2.0f, std::log2(byWidth) * (1 - t) + std::log2(byHeight) * t);
    }
  }
  return 1;
}

const FieldTable& CanvasScaler::Fields() {
  using S = CanvasScaler;
  static const RecordFields<S> table = RecordFields<S>()
                                           .Add("referenceResolution", &S::referenceResolution)
                                           .Add("screenMatchMode", &S::screenMatchMode)
                                           .Add("matchWidthOrHeight", &S::matchWidthOrHeight);
  return table;
}

}  // namespace Platform
