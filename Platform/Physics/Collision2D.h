#pragma once
#include <array>

#include "Platform/Core/Vector2.h"

namespace Platform {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// One point of a contact, in world units.
struct ContactPoint2D {
  Vector2 point;
  // Unit normal pointing from the other collider towards the receiving one (the way the
  // receiver is pushed).
  Vector2 normal;
  // Negative while the shapes overlap.
  float separation = 0;
};

// What a collision callback is told. Valid only during the call it is handed to.
class Collision2D {
 public:
  // The other collider, and the receiving object's own collider.
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  // Their rigid bodies; null for a collider that belongs to no body.
  Rigidbody2D* rigidbody = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
  // The other body's velocity minus the receiver's (world units/s): as they met for an enter
  // (how hard they hit), as they move after the step for a stay or an exit.
  Vector2 relativeVelocity;
  // 0 on an exit; 1 or 2 while touching.
  int contactCount = 0;
  std::array<ContactPoint2D, 2> contacts{};

  // The other collider's object and transform.
  GameObject* gameObject() const;
  Transform* transform() const;
  ContactPoint2D GetContact(int index) const;
};

}  // namespace Platform
