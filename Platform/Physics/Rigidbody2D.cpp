/*
 * Keeps a rigid body's settings in its own fields and mirrors them onto a Box2D body while one
 * exists. Enabling registers the component with the physics world, and body_ stays null until
 * CreateBody runs, so setters must work in both states. Pose and velocity getters read the live
 * body first, then fall back to the transform or the kept values. CreateBody hands the kept values
 * and pending loads to the new body, and DestroyBody takes the velocities back for the next one.
 * Calls that make Box2D recompute mass from the shapes are followed by ApplyMass, which puts mass_
 * back.
 */
#include "Platform/Physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <numbers>

#include "Platform/Core/FieldTable.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Physics/PhysicsWorld.h"

// The names stand in the order in which the enum declares its values: Dynamic, Kinematic, Static.
FRUITSTACK_SEQUENTIAL_ENUM_FIELD(Platform::RigidbodyType2D, "RigidbodyType2D", "Dynamic", "Kinematic", "Static");
FRUITSTACK_SEQUENTIAL_ENUM_FIELD(Platform::CollisionDetectionMode2D, "CollisionDetectionMode2D", "Discrete",
                                 "Continuous");

namespace Platform {
namespace {
// Degrees are used on the component's side and radians on Box2D's, so each angle converts on
// crossing: 90 degrees becomes about 1.571.
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
// Box2D treats a zero mass as one; a tiny floor keeps "very light" meaning very light.
constexpr float kMinimumMass = 0.0001f;

b2BodyType ToBox2D(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (registered_)
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveBody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (!body_) return;
  // SetType makes Box2D recompute the mass from fixture densities, so mass_ has to be applied
  // again afterwards.
  body_->SetType(ToBox2D(type));
  ApplyMass();
}

void Rigidbody2D::SetMass(float mass) {
  mass_ = std::max(kMinimumMass, mass);
  ApplyMass();
}

void Rigidbody2D::ApplyMass() {
  // Clearing the flag before the early return loses nothing: CreateBody and SetBodyType both call
  // this again when a dynamic body appears.
  massDirty_ = false;
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Fixtures carry density 1 (triggers 0), so the shapes' own mass is their area.
  float area = 0;
  for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
    if (f->GetDensity() > 0) {
      b2MassData shapeMass;
      f->GetMassData(&shapeMass);
      area += shapeMass.mass;
    }
  b2MassData data;
  if (area > 0) {
    body_->ResetMassData();
    body_->GetMassData(&data);
    data.I *= mass_ / data.mass;
    data.mass = mass_;
  } else {
    data.mass = mass_;
    data.center.SetZero();
    // Without a solid shape there is no inertia to scale. Zero makes Box2D ignore torque while the
    // mass still holds for forces.
    data.I = 0;
  }
  body_->SetMassData(&data);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    // Box2D does not wake a body when its gravity scale changes; one asleep at scale 0 would keep
    // hanging after a change to 1.
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetLinearDamping(float damping) {
  linearDamping_ = std::max(0.0f, damping);
  if (body_) body_->SetLinearDamping(linearDamping_);
}

void Rigidbody2D::SetAngularDamping(float damping) {
  // A negative damping would add speed at each step, so it is raised to 0.
  angularDamping_ = std::max(0.0f, damping);
  if (body_) body_->SetAngularDamping(angularDamping_);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (!body_) return;
  // Changing this flag also resets the mass from the densities, hence ApplyMass after it.
  body_->SetFixedRotation(freeze);
  ApplyMass();
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
  collisionDetection_ = mode;
  if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated == simulated_) return;
  simulated_ = simulated;
  // A Box2D body exists only while a physics world does.
  if (body_) PhysicsWorld::Current()->SetSimulated(this, simulated);
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
  sleepingAllowed_ = allowed;
  if (body_) body_->SetSleepingAllowed(allowed);
}

Vector2 Rigidbody2D::position() const {
  // After code moves the transform directly, this still gives the body's old place until the world
  // has teleported the body.
  if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
  return transform()->position().xy();
}

void Rigidbody2D::SetPosition(Vector2 position) {
  Transform* t = transform();
  t->SetPosition({position.x, position.y, t->position().z});
  if (!body_) return;
  body_->SetTransform({position.x, position.y}, body_->GetAngle());
  body_->SetAwake(true);
  // Read back from the transform, not copied from the argument: going through a parent's space can
  // round the value, and a difference from the synced pose would count as a teleport.
  syncedPosition_ = t->position().xy();
  syncedRotation_ = t->rotation();
}

float Rigidbody2D::rotation() const {
  if (body_) return body_->GetAngle() * kRadToDeg;
  return transform()->rotation();
}

void Rigidbody2D::SetRotation(float degrees) {
  Transform* t = transform();
  t->SetRotation(degrees);
  if (!body_) return;
  body_->SetTransform(body_->GetPosition(), degrees * kDegToRad);
  body_->SetAwake(true);
  syncedPosition_ = t->position().xy();
  syncedRotation_ = t->rotation();
}

Vector2 Rigidbody2D::velocity() const {
  if (body_) return {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
  return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
  if (body_) return body_->GetAngularVelocity() * kRadToDeg;
  return angularVelocityDegrees_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocityDegrees_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!body_) {
    // Loads add up until the body is made: forces (0, 3) and (0, 4) are kept as (0, 7). Forces and
    // impulses stay apart because Box2D applies them differently.
    Vector2& pending = mode == ForceMode2D::Force ? pendingForce_ : pendingImpulse_;
    pending = pending + force;
    return;
  }
  if (mode == ForceMode2D::Force) {
    body_->ApplyForceToCenter({force.x, force.y}, true);
  } else {
    body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_) {
    (mode == ForceMode2D::Force ? pendingTorque_ : pendingAngularImpulse_) += torque;
    return;
  }
  if (mode == ForceMode2D::Force) {
    body_->ApplyTorque(torque, true);
  } else {
    body_->ApplyAngularImpulse(torque, true);
  }
}

bool Rigidbody2D::IsSleeping() const { return body_ ? !body_->IsAwake() : !awake_; }

void Rigidbody2D::Sleep() {
  awake_ = false;
  if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
  awake_ = true;
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::CreateBody(b2World& world) {
  const Transform* t = transform();
  const Vector3 at = t->position();
  b2BodyDef def;
  def.type = ToBox2D(bodyType_);
  def.position.Set(at.x, at.y);
  def.angle = t->rotation() * kDegToRad;
  def.linearVelocity.Set(velocity_.x, velocity_.y);
  def.angularVelocity = angularVelocityDegrees_ * kDegToRad;
  def.linearDamping = linearDamping_;
  def.angularDamping = angularDamping_;
  def.gravityScale = gravityScale_;
  def.fixedRotation = freezeRotation_;
  def.bullet = collisionDetection_ == CollisionDetectionMode2D::Continuous;
  def.allowSleep = sleepingAllowed_;
  def.awake = awake_;
  def.enabled = simulated_;
  // Leads from the Box2D body back to this component; the pointer must be cast back to
  // Rigidbody2D.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world.CreateBody(&def);
  // The kept sleep state is used up here, so a body made again later starts awake if Sleep() is
  // not called in between.
  awake_ = true;
  syncedPosition_ = at.xy();
  syncedRotation_ = t->rotation();
  // Must precede the linear impulse below, which Box2D turns into velocity at once using the
  // current mass: an impulse of 6 on mass 2 adds 3 units/s.
  ApplyMass();
  // Zero loads are skipped because these calls wake the body, which would undo a Sleep() made
  // before it existed.
  if (pendingForce_ != Vector2{}) body_->ApplyForceToCenter({pendingForce_.x, pendingForce_.y}, true);
  if (pendingImpulse_ != Vector2{}) body_->ApplyLinearImpulseToCenter({pendingImpulse_.x, pendingImpulse_.y}, true);
  if (pendingTorque_ != 0) body_->ApplyTorque(pendingTorque_, true);
  if (pendingAngularImpulse_ != 0) body_->ApplyAngularImpulse(pendingAngularImpulse_, true);
  pendingForce_ = pendingImpulse_ = {};
  pendingTorque_ = pendingAngularImpulse_ = 0;
}

void Rigidbody2D::DestroyBody() {
  if (!body_) return;
  // Both getters read the live body only while body_ is set, so the velocities are saved before it
  // is destroyed and cleared.
  velocity_ = velocity();
  angularVelocityDegrees_ = angularVelocity();
  body_->GetWorld()->DestroyBody(body_);
  body_ = nullptr;
}

void Rigidbody2D::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddBody(this);
}

void Rigidbody2D::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveBody(this);
}

const FieldTable& Rigidbody2D::Fields() {
  using R = Rigidbody2D;
  // Built once, on the first call. Values go in through the public setters, so their limits hold
  // here too: a mass of 0 becomes 0.0001.
  static const RecordFields<R> table =
      RecordFields<R>()
          .Add("bodyType", &R::bodyType, &R::SetBodyType)
          .Add("mass", &R::mass, &R::SetMass)
          .Add("gravityScale", &R::gravityScale, &R::SetGravityScale)
          .Add("linearDamping", &R::linearDamping, &R::SetLinearDamping)
          .Add("angularDamping", &R::angularDamping, &R::SetAngularDamping)
          .Add("freezeRotation", &R::freezeRotation, &R::SetFreezeRotation)
          .Add("collisionDetectionMode", &R::collisionDetectionMode, &R::SetCollisionDetectionMode)
          .Add("simulated", &R::simulated, &R::SetSimulated)
          .Add("sleepingAllowed", &R::sleepingAllowed, &R::SetSleepingAllowed);
  return table;
}

}  // namespace Platform
