#include "Platform/Physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "Platform/Core/FieldTable.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/Rigidbody2D.h"

// The material as a record of its members.
template <>
struct Platform::FieldTypeOf<Platform::PhysicsMaterial2D> {
  static const FieldType& Type() {
    using M = PhysicsMaterial2D;
    static const RecordFields<M> table =
        RecordFields<M>().Add("friction", &M::friction).Add("bounciness", &M::bounciness);
    return table;
  }
};

namespace Platform {
namespace {
uint64_t nextSerial = 1;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Smallest radius or half side a shape is built with. A collider scaled to nothing (a piece
// that starts growing from zero) keeps a speck of a shape, so its contacts carry on and Box2D
// never sees a degenerate polygon.
constexpr float kMinimumExtent = b2_linearSlop;

Vector2 Rotate(Vector2 v, float degrees) {
  if (degrees == 0) return v;
  const float c = std::cos(degrees * kDegToRad);
  const float s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Collider2D::Collider2D() : serial_(nextSerial++) {}

Collider2D::~Collider2D() {
  // Normally OnDisable has taken it out already; this covers an object torn down another way.
  if (registered_)
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(this);
}

void Collider2D::SetOffset(Vector2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  MarkShapeDirty();
}

void Collider2D::SetIsTrigger(bool isTrigger) {
  if (isTrigger == isTrigger_) return;
  isTrigger_ = isTrigger;
  MarkShapeDirty();
}

void Collider2D::SetMaterial(const PhysicsMaterial2D& material) {
  if (material == material_) return;
  material_ = material;
  MarkShapeDirty();
}

void Collider2D::SetCollisionGroup(int group) {
  group = std::clamp(group, 0, static_cast<int>(std::numeric_limits<int16_t>::max()));
  if (group == collisionGroup_) return;
  collisionGroup_ = group;
  MarkShapeDirty();
}

Rigidbody2D* Collider2D::FindBody() const {
  for (const Transform* at = transform(); at; at = at->parent())
    if (auto* body = at->gameObject()->GetComponent<Rigidbody2D>(); body && body->isActiveAndEnabled()) return body;
  return nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (registered_ && !needsAttach_) return attachedBody_;
  return FindBody();
}

bool Collider2D::IsTouching(const Collider2D* other) const {
  const PhysicsWorld* world = PhysicsWorld::Current();
  return world && registered_ && world->AreTouching(this, other);
}

void Collider2D::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(this);
}

void Collider2D::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(this);
}

b2Body* Collider2D::HostBody() const { return attachedBody_ ? attachedBody_->body_ : ownBody_; }

const Transform* Collider2D::HostTransform() const { return attachedBody_ ? attachedBody_->transform() : transform(); }

Collider2D::Placement Collider2D::PlacementInHost() const {
  const Transform* host = HostTransform();
  Placement p;
  // Compose the local steps from this object up to (not including) the host; exact for the
  // unrotated, uniformly scaled trees the game builds, like Transform::lossyScale.
  for (const Transform* at = transform(); at && at != host; at = at->parent()) {
    const Vector3 s = at->localScale();
    p.origin = Rotate({p.origin.x * s.x, p.origin.y * s.y}, at->localRotation()) + at->localPosition().xy();
    p.angle += at->localRotation();
    p.scale = {p.scale.x * s.x, p.scale.y * s.y};
  }
  // The body's frame has no scale; the host's own world scale applies to everything on it.
  const Vector3 hostScale = host->lossyScale();
  p.origin = {p.origin.x * hostScale.x, p.origin.y * hostScale.y};
  p.scale = {p.scale.x * hostScale.x, p.scale.y * hostScale.y};
  return p;
}

void Collider2D::MakeOwnBody(b2World& world) {
  const Transform* t = transform();
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position.Set(t->position().x, t->position().y);
  def.angle = t->rotation() * kDegToRad;
  ownBody_ = world.CreateBody(&def);
  syncedPosition_ = t->position().xy();
  syncedRotation_ = t->rotation();
}

void Collider2D::BuildFixture(const Placement& placement) {
  b2Body* host = HostBody();
  const Shape shape = LocalShape();
  const Vector2 center =
      placement.origin + Rotate({offset_.x * placement.scale.x, offset_.y * placement.scale.y}, placement.angle);
  b2CircleShape circle;
  b2PolygonShape box;
  b2FixtureDef def;
  if (shape.kind == Shape::Kind::Circle) {
    const float scale = std::max(std::abs(placement.scale.x), std::abs(placement.scale.y));
    circle.m_radius = std::max(kMinimumExtent, shape.radius * scale);
    circle.m_p.Set(center.x, center.y);
    def.shape = &circle;
  } else {
    const float hx = std::max(kMinimumExtent, 0.5f * std::abs(shape.size.x * placement.scale.x));
    const float hy = std::max(kMinimumExtent, 0.5f * std::abs(shape.size.y * placement.scale.y));
    box.SetAsBox(hx, hy, {center.x, center.y}, placement.angle * kDegToRad);
    def.shape = &box;
  }
  def.friction = std::max(0.0f, material_.friction);
  def.restitution = std::clamp(material_.bounciness, 0.0f, 1.0f);
  def.isSensor = isTrigger_;
  // Box2D's negative groups are the ones whose members never collide.
  def.filter.groupIndex = static_cast<int16>(-collisionGroup_);
  // Unit density: the body's mass is then set exactly from the total area (Rigidbody2D).
  // Triggers weigh nothing.
  def.density = isTrigger_ ? 0.0f : 1.0f;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixture_ = host->CreateFixture(&def);
  built_ = placement;
  shapeDirty_ = false;
}

void Collider2D::DestroyFixture() {
  if (fixture_) {
    fixture_->GetBody()->DestroyFixture(fixture_);
    fixture_ = nullptr;
  }
  if (ownBody_) {
    ownBody_->GetWorld()->DestroyBody(ownBody_);
    ownBody_ = nullptr;
  }
}

const FieldTable& Collider2D::Fields() {
  using C = Collider2D;
  static const RecordFields<C> table = RecordFields<C>()
                                           .Add("offset", &C::offset, &C::SetOffset)
                                           .Add("isTrigger", &C::isTrigger, &C::SetIsTrigger)
                                           .Add("material", &C::material, &C::SetMaterial)
                                           .Add("collisionGroup", &C::collisionGroup, &C::SetCollisionGroup);
  return table;
}

}  // namespace Platform
