#pragma once
#include "Platform/Core/Component.h"

// Placed on a template that comes from the object pool: how many of its instances may be in use
// at once before the pool takes back the one in use longest. Set on the template.
class PoolObj : public Platform::Component {
 public:
  int maxNum = 0;

  bool WantsFrameCalls() const override { return false; }
};
