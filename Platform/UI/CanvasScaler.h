#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Core/Vector2.h"

namespace Platform {

// Sizes its canvas for the screen from a reference resolution. The default, Expand, scales by
// the smaller of the two screen-to-reference ratios, so the canvas is at least the reference in
// both directions and every phone shape shows the whole reference field (the extra space
// lies outside it, on the longer side).
class CanvasScaler final : public Component {
 public:
  enum class ScreenMatchMode {
    // Blends between matching the width (0) and the height (1), by matchWidthOrHeight.
    MatchWidthOrHeight,
    // The whole reference is always visible.
    Expand,
    // The canvas never exceeds the reference.
    Shrink,
  };

  Vector2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0;

  // Screen pixels per canvas unit for a screen of that size.
  float ScaleFactorFor(float screenWidth, float screenHeight) const;

  bool WantsFrameCalls() const override { return false; }

  // The fields templates set.
  static const FieldTable& Fields();
};

}  // namespace Platform
