#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"

// Placed on a template that comes from the object pool: how many of its instances may be in use
// at once before the pool takes back the one in use longest. Set on the template.
class PoolObj : public Platform::Component {
 public:
  int maxNum = 0;

  bool WantsFrameCalls() const override { return false; }

  static const Platform::FieldTable& Fields() {
    static const Platform::RecordFields<PoolObj> table =
        Platform::RecordFields<PoolObj>().Add("maxNum", &PoolObj::maxNum);
    return table;
  }
};
