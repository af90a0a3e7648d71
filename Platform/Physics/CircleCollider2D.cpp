/*
 * Supplies a circle shape to Collider2D and marks it for rebuilding when the clamped radius
 * changes.
 */
#include "Platform/Physics/CircleCollider2D.h"

#include <algorithm>

namespace Platform {

void CircleCollider2D::SetRadius(float radius) {
  // Clamping comes first, so setting -1 on a radius already 0 returns early.
  radius = std::max(0.0f, radius);
  if (radius == radius_) return;
  radius_ = radius;
  MarkShapeDirty();
}

Collider2D::Shape CircleCollider2D::LocalShape() const { return Shape{Shape::Kind::Circle, radius_, {}}; }

const FieldTable& CircleCollider2D::Fields() {
  using C = CircleCollider2D;
  static const RecordFields<C> table =
      RecordFields<C>().Base<Collider2D>(Collider2D::Fields()).Add("radius", &C::radius, &C::SetRadius);
  return table;
}

}  // namespace Platform
