/*
 * Looks up the other collider's object and transform, giving null when there is no collider.
 */
#include "Platform/Physics/Collision2D.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Physics/Collider2D.h"

namespace Platform {

GameObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Transform* Collision2D::transform() const { return collider ? collider->transform() : nullptr; }

ContactPoint2D Collision2D::GetContact(int index) const {
  // With contactCount 1, index 1 fits the array but still yields a default point.
  if (index < 0 || index >= contactCount) return {};
  return contacts[static_cast<size_t>(index)];
}

}  // namespace Platform
