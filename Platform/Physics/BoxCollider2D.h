#pragma once
#include "Platform/Core/FieldTable.h"
#include "Platform/Physics/Collider2D.h"

namespace Platform {

// An axis-aligned box in the object's own space; it turns and scales with the object.
class BoxCollider2D : public Collider2D {
 public:
  // Width and height in the object's own units.
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);

  // The fields templates set.
  static const FieldTable& Fields();

 protected:
  Shape LocalShape() const override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace Platform
