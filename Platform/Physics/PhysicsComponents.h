#pragma once

namespace Platform {

// Registers Rigidbody2D, CircleCollider2D, BoxCollider2D and HingeJoint2D with the
// ComponentRegistry under their class names. RegisterPlatformComponents calls it.
void RegisterPhysicsComponents();

}  // namespace Platform
