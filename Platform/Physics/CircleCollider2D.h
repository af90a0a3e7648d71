#pragma once
#include "Platform/Core/FieldTable.h"
#include "Platform/Physics/Collider2D.h"

namespace Platform {

// A circle; its radius grows with the larger of the object's world x and y scale.
class CircleCollider2D : public Collider2D {
 public:
  // In the object's own units.
  float radius() const { return radius_; }
  void SetRadius(float radius);

  // The fields templates set.
  static const FieldTable& Fields();

 protected:
  Shape LocalShape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace Platform
