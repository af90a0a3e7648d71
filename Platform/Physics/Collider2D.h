#pragma once
#include <cstdint>

#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Core/Vector2.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;
class b2World;

namespace Platform {

class Rigidbody2D;

// Base of the 2D colliders. The shape is given in the object's own space and follows the
// transform's world scale: a collider whose object grows or shrinks is rebuilt before the next
// step, without ending its contacts. A collider belongs to the nearest enabled Rigidbody2D on its
// object or above (resolved when it enters the simulation); without one it is a static collider
// of its own, which moving its transform teleports.
// Contacts are reported to the components of the collider's object (and of its body's object,
// when that is another one) through the Component hooks; only active objects and enabled
// components are told.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  // Centre of the shape in the object's own space (scaled with it).
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  // A trigger reports what enters and leaves it and pushes nothing.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger);
  const PhysicsMaterial2D& material() const { return material_; }
  void SetMaterial(const PhysicsMaterial2D& material);
  // Colliders that share a group other than 0 never touch each other, whatever their bodies:
  // a hinged plank passes through the walls beside its ends. 0 (the default) is no group;
  // groups run from 1 to 32767.
  int collisionGroup() const { return collisionGroup_; }
  void SetCollisionGroup(int group);

  // The body this collider moves with; null for a static collider of its own.
  Rigidbody2D* attachedRigidbody() const;
  // Touching `other` as of the last physics step (triggers: overlapping).
  bool IsTouching(const Collider2D* other) const;
  // Order of creation; contacts are reported in this order, which keeps runs repeatable.
  uint64_t serial() const { return serial_; }
  // The component that answers for this collider in the contact hooks of what it touches, so
  // a hook finds it without searching the other object; empty until set and once it is gone.
  Component* contactOwner() const { return contactOwner_.Get(); }
  void SetContactOwner(Component* owner) { contactOwner_ = owner; }

  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCalls() const override { return false; }

  // The fields templates set.
  static const FieldTable& Fields();

 protected:
  Collider2D();

  // The shape in the object's own space, before scale and offset.
  struct Shape {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    float radius = 0;
    Vector2 size;
  };
  virtual Shape LocalShape() const = 0;
  // The shape changed; the fixture is rebuilt before the next step.
  void MarkShapeDirty() { shapeDirty_ = true; }

 private:
  friend class PhysicsWorld;

  // Where the collider's own space sits in its host body's frame (scale included).
  struct Placement {
    Vector2 origin;
    float angle = 0;
    Vector2 scale{1, 1};
    bool operator==(const Placement&) const = default;
  };

  Rigidbody2D* FindBody() const;
  // The Box2D body the fixture is on (the attached body's, or the collider's own).
  b2Body* HostBody() const;
  const Transform* HostTransform() const;
  Placement PlacementInHost() const;
  // A static collider's own body, made at the transform's pose.
  void MakeOwnBody(b2World& world);
  void BuildFixture(const Placement& placement);
  // Drops the fixture and the own body, if any.
  void DestroyFixture();

  uint64_t serial_ = 0;
  Vector2 offset_;
  bool isTrigger_ = false;
  PhysicsMaterial2D material_;
  int collisionGroup_ = 0;
  WeakRef<Component> contactOwner_;

  // Written by the physics world only.
  bool registered_ = false;
  // Resolve the host body again before the next step.
  bool needsAttach_ = true;
  bool shapeDirty_ = true;
  // The body whose fixture this is; null for a static collider of its own.
  Rigidbody2D* attachedBody_ = nullptr;
  // A static collider's own Box2D body.
  b2Body* ownBody_ = nullptr;
  b2Fixture* fixture_ = nullptr;
  // Placement the fixture was built with.
  Placement built_;
  // A static collider's transform pose as last synced with its own body.
  Vector2 syncedPosition_;
  float syncedRotation_ = 0;
};

}  // namespace Platform
