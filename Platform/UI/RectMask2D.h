#pragma once
#include "Platform/Core/Component.h"

namespace Platform {

// Clips drawing and pointer hits of everything below its object to its rectangle (the screen
// box around it). Nested masks intersect. A scroll view puts one on its viewport.
class RectMask2D : public Component {
 public:
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace Platform
