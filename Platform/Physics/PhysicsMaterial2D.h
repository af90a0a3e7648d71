#pragma once

namespace Platform {

// Surface of a collider. Where two colliders touch, Box2D mixes their values: friction as the
// geometric mean, bounciness as the larger of the two.
struct PhysicsMaterial2D {
  // Coulomb friction, usually 0..1. 0.3 lets round things roll into the gaps of a pile instead
  // of sticking where they first land, yet still grips enough that a pile does not creep.
  float friction = 0.3f;
  // Restitution 0..1. 0.1 gives a landing a small visible bounce without the pile ringing;
  // impacts slower than 1 world unit/s never bounce (Box2D's threshold), so resting is calm.
  float bounciness = 0.1f;

  bool operator==(const PhysicsMaterial2D&) const = default;
};

}  // namespace Platform
