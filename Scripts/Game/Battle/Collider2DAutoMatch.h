#pragma once
#include "Platform/Core/Component.h"

// Fits the object's box collider to its UI rectangle, whatever the rectangle's pivot.
class Collider2DAutoMatch : public Platform::Component {
 public:
  void Awake() override;
  bool WantsFrameCalls() const override { return false; }
};
