/*
 * Keeps a hinge's settings on the component and mirrors them into a Box2D revolute joint. While
 * the component is registered, the physics world calls TryBuild before each step, once it has
 * created the bodies. Setters for what Box2D fixes at creation only drop the joint through
 * Rebuild, and the next TryBuild makes it from the stored values. Limits and motor go straight
 * into a live joint through ApplyLimitsAndMotor, which TryBuild also calls.
 */
#include "Platform/Physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <numbers>

#include "Platform/Core/FieldTable.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/Rigidbody2D.h"

// The limits and the motor as records of their members.
template <>
struct Platform::FieldTypeOf<Platform::JointAngleLimits2D> {
  static const FieldType& Type() {
    using L = JointAngleLimits2D;
    // Built on the first call and kept, so the returned reference stays valid.
    static const RecordFields<L> table = RecordFields<L>().Add("min", &L::min).Add("max", &L::max);
    return table;
  }
};

template <>
struct Platform::FieldTypeOf<Platform::JointMotor2D> {
  static const FieldType& Type() {
    using M = JointMotor2D;
    static const RecordFields<M> table =
        RecordFields<M>().Add("motorSpeed", &M::motorSpeed).Add("maxMotorTorque", &M::maxMotorTorque);
    return table;
  }
};

namespace Platform {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

HingeJoint2D::~HingeJoint2D() {
  // The world's list holds raw pointers, so a registered joint must leave it before it dies. A
  // world destroyed first has already cleared registered_.
  if (registered_)
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveJoint(this);
}

void HingeJoint2D::Rebuild() {
  if (!joint_) return;
  b2World* world = joint_->GetBodyA()->GetWorld();
  world->DestroyJoint(joint_);
  // Box2D calls the destruction listener only for joints that go with their body, so an explicit
  // destroy must clear the pointer here.
  joint_ = nullptr;
}

void HingeJoint2D::TryBuild(b2World& world, b2Body* ground) {
  if (joint_) return;
  const Rigidbody2D* own = gameObject()->GetComponent<Rigidbody2D>();
  if (!own || !own->body_) return;
  const Rigidbody2D* other = connectedBody_.Get();
  b2Body* otherBody = ground;
  if (other) {
    // The connected body is not in the simulation yet: wait for a later step rather than hinge to
    // the ground.
    if (!other->body_) return;
    otherBody = other->body_;
  }
  // Box2D does not allow a joint from a body to itself.
  if (otherBody == own->body_) return;

  // Anchors live in the objects' own (scaled) spaces; Box2D wants them in the unscaled body frames.
  const Vector3 ownScale = transform()->lossyScale();
  const b2Vec2 localB(anchor_.x * ownScale.x, anchor_.y * ownScale.y);
  const Vector3 otherScale = other ? other->transform()->lossyScale() : Vector3::one();
  auto unscale = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
  b2Vec2 localA;
  if (autoConfigureConnectedAnchor_) {
    // With this body at (3,0), unrotated, anchor (1,0) and scale 2, localB is (2,0) and the pivot
    // (5,0). For a connected body at (4,0) with scale 0.5, localA is (1,0) and connectedAnchor_
    // becomes (2,0).
    localA = otherBody->GetLocalPoint(own->body_->GetWorldPoint(localB));
    connectedAnchor_ =
        other ? Vector2{unscale(localA.x, otherScale.x), unscale(localA.y, otherScale.y)} : Vector2{localA.x, localA.y};
  } else if (other) {
    localA.Set(connectedAnchor_.x * otherScale.x, connectedAnchor_.y * otherScale.y);
  } else {
    localA = otherBody->GetLocalPoint({connectedAnchor_.x, connectedAnchor_.y});
  }

  b2RevoluteJointDef def;
  // Box2D measures the angle as B minus A, so this object's body must be B for the sign to match
  // jointAngle's fallback.
  def.bodyA = otherBody;
  def.bodyB = own->body_;
  def.localAnchorA = localA;
  def.localAnchorB = localB;
  // Angles are measured between the bodies' rotations as they stand, not from the pose at
  // which the joint happened to be made (a plank restored tilted keeps level limits).
  def.referenceAngle = 0;
  def.collideConnected = enableCollision_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  joint_ = static_cast<b2RevoluteJoint*>(world.CreateJoint(&def));
  ApplyLimitsAndMotor();
}

void HingeJoint2D::ApplyLimitsAndMotor() {
  if (!joint_) return;
  // Box2D requires lower <= upper, so swapped limits are put in order: min 20, max -20 becomes
  // -20..20 degrees, about -0.349..0.349 rad.
  const float lower = std::min(limits_.min, limits_.max) * kDegToRad;
  const float upper = std::max(limits_.min, limits_.max) * kDegToRad;
  joint_->SetLimits(lower, upper);
  joint_->EnableLimit(useLimits_);
  joint_->SetMotorSpeed(motor_.motorSpeed * kDegToRad);
  joint_->SetMaxMotorTorque(std::max(0.0f, motor_.maxMotorTorque));
  joint_->EnableMotor(useMotor_);
  // Creating a joint wakes nothing, and a sleeping body would not respond to the new settings.
  joint_->GetBodyB()->SetAwake(true);
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
  if (connectedBody_ == body) return;
  connectedBody_ = body;
  Rebuild();
}

void HingeJoint2D::SetAnchor(Vector2 anchor) {
  anchor_ = anchor;
  Rebuild();
}

void HingeJoint2D::SetConnectedAnchor(Vector2 anchor) {
  connectedAnchor_ = anchor;
  // Left on, the next TryBuild would overwrite the anchor just given.
  autoConfigureConnectedAnchor_ = false;
  Rebuild();
}

void HingeJoint2D::SetAutoConfigureConnectedAnchor(bool automatic) {
  // Switching this off keeps the anchor last worked out as the fixed one.
  autoConfigureConnectedAnchor_ = automatic;
  Rebuild();
}

void HingeJoint2D::SetUseLimits(bool use) {
  useLimits_ = use;
  ApplyLimitsAndMotor();
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
  limits_ = limits;
  ApplyLimitsAndMotor();
}

void HingeJoint2D::SetUseMotor(bool use) {
  useMotor_ = use;
  ApplyLimitsAndMotor();
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
  motor_ = motor;
  ApplyLimitsAndMotor();
}

void HingeJoint2D::SetEnableCollision(bool enable) {
  // Box2D takes this flag only when the joint is created, so a real change needs a rebuild and an
  // equal value is ignored.
  if (enable == enableCollision_) return;
  enableCollision_ = enable;
  Rebuild();
}

float HingeJoint2D::jointAngle() const {
  // Without a joint the angle comes from the rotations: 30 degrees here and 10 on the connected
  // body give 20.
  if (joint_) return joint_->GetJointAngle() * kRadToDeg;
  const Rigidbody2D* own = gameObject()->GetComponent<Rigidbody2D>();
  const float ownAngle = own ? own->rotation() : transform()->rotation();
  const Rigidbody2D* other = connectedBody_.Get();
  return ownAngle - (other ? other->rotation() : 0.0f);
}

float HingeJoint2D::jointSpeed() const { return joint_ ? joint_->GetJointSpeed() * kRadToDeg : 0.0f; }

void HingeJoint2D::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddJoint(this);
}

void HingeJoint2D::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveJoint(this);
}

const FieldTable& HingeJoint2D::Fields() {
  using H = HingeJoint2D;
  // Writes go through the setters so that a live joint follows them. SetConnectedAnchor turns
  // automatic anchoring off, so whichever of the two anchor setters runs last decides.
  static const RecordFields<H> table =
      RecordFields<H>()
          .Add("connectedBody", &H::connectedBody, &H::SetConnectedBody)
          .Add("anchor", &H::anchor, &H::SetAnchor)
          .Add("connectedAnchor", &H::connectedAnchor, &H::SetConnectedAnchor)
          .Add("autoConfigureConnectedAnchor", &H::autoConfigureConnectedAnchor, &H::SetAutoConfigureConnectedAnchor)
          .Add("useLimits", &H::useLimits, &H::SetUseLimits)
          .Add("limits", &H::limits, &H::SetLimits)
          .Add("useMotor", &H::useMotor, &H::SetUseMotor)
          .Add("motor", &H::motor, &H::SetMotor)
          .Add("enableCollision", &H::enableCollision, &H::SetEnableCollision);
  return table;
}

}  // namespace Platform
