#pragma once
#include "Platform/Core/Component.h"

// A wall of the box: a fruit reaching its trigger knocks.
class Wall : public Platform::Component {
 public:
  void OnTriggerEnter2D(Platform::Collider2D* other) override;
  bool WantsFrameCalls() const override { return false; }
};
