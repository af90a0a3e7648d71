/*
 * Supplies a box shape to Collider2D and marks it for rebuilding when the clamped size changes.
 */
#include "Platform/Physics/BoxCollider2D.h"

#include <algorithm>

namespace Platform {

void BoxCollider2D::SetSize(Vector2 size) {
  // Clamped before the comparison: (-2, 3) becomes (0, 3), and repeating it marks nothing.
  size = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
  if (size == size_) return;
  size_ = size;
  MarkShapeDirty();
}

Collider2D::Shape BoxCollider2D::LocalShape() const { return Shape{Shape::Kind::Box, 0, size_}; }

const FieldTable& BoxCollider2D::Fields() {
  using B = BoxCollider2D;
  static const RecordFields<B> table =
      RecordFields<B>().Base<Collider2D>(Collider2D::Fields()).Add("size", &B::size, &B::SetSize);
  return table;
}

}  // namespace Platform
