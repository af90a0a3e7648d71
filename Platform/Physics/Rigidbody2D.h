#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Core/Vector2.h"

class b2Body;
class b2World;

namespace Platform {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Force: applied over the next step (N). Impulse: changes the velocity at once (N*s).
enum class ForceMode2D { Force, Impulse };
// Discrete bodies meet others at the end of each sub-step. Continuous sweeps the body against
// static and moving bodies (Box2D's bullet), so a fast small body cannot pass through a small
// neighbour within one step; while one exists, every body is also swept against static ones.
// Box2D settles a swept hit without the bodies' joints: a hinged body that a Continuous one
// hits is pushed off its pin for that step.
enum class CollisionDetectionMode2D { Discrete, Continuous };

// A rigid body that moves its object. Its position is the transform's world position; each
// physics step writes it back through the parent's space. Moving the transform by code
// teleports the body (velocity kept). Colliders on this object and on children without a body
// of their own belong to it.
// Values set while the body is not in the simulation (inactive object, no physics world yet)
// are kept and applied when it enters; velocities are kept while it is out.
class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  // Exactly this mass (dynamic bodies): the shapes' density follows from their area.
  // At least 0.0001.
  float mass() const { return mass_; }
  void SetMass(float mass);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // Velocity lost per second (Box2D damping). 0 by default for the linear part: a falling body
  // keeps accelerating. The angular part is 0.5, so a round body rolling on a flat floor comes
  // to rest after a few seconds instead of rolling for ever (Box2D has no rolling resistance).
  float linearDamping() const { return linearDamping_; }
  void SetLinearDamping(float damping);
  float angularDamping() const { return angularDamping_; }
  void SetAngularDamping(float damping);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  CollisionDetectionMode2D collisionDetectionMode() const { return collisionDetection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
  // Off: the body stays where it is, touches nothing, and its contacts end (exits reported).
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);
  // Resting bodies fall asleep after half a second below Box2D's thresholds (0.01 units/s,
  // 2 degrees/s). Sleeping costs nothing in play: contacts keep reporting stays while asleep.
  bool sleepingAllowed() const { return sleepingAllowed_; }
  void SetSleepingAllowed(bool allowed);

  // World position; setting it moves the transform too.
  Vector2 position() const;
  void SetPosition(Vector2 position);
  // World rotation in degrees, counter-clockwise; setting it turns the transform too.
  float rotation() const;
  void SetRotation(float degrees);
  // World units per second.
  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  // Torque in N*m (Force) or angular impulse in N*m*s (Impulse).
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCalls() const override { return false; }

  // The fields templates set.
  static const FieldTable& Fields();

 private:
  friend class Collider2D;
  friend class HingeJoint2D;
  friend class PhysicsWorld;

  // Gives Box2D exactly mass_, keeping the shapes' distribution of inertia.
  void ApplyMass();
  // Makes the Box2D body at the transform's pose with the kept values.
  void CreateBody(b2World& world);
  // Keeps the velocities and destroys the Box2D body.
  void DestroyBody();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  float linearDamping_ = 0;
  float angularDamping_ = 0.5f;
  bool freezeRotation_ = false;
  CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
  bool simulated_ = true;
  bool sleepingAllowed_ = true;
  // Kept while there is no Box2D body.
  Vector2 velocity_;
  float angularVelocityDegrees_ = 0;
  bool awake_ = true;
  Vector2 pendingForce_;
  Vector2 pendingImpulse_;
  float pendingTorque_ = 0;
  float pendingAngularImpulse_ = 0;

  // Written by the physics world only.
  bool registered_ = false;
  // The Box2D body while in the simulation.
  b2Body* body_ = nullptr;
  // The shapes changed since the mass was last given to Box2D.
  bool massDirty_ = false;
  // Awake when the step began (it may have moved before falling asleep).
  bool awakeBeforeStep_ = false;
  // The transform's world pose as last synced with the body; a difference is a teleport.
  Vector2 syncedPosition_;
  float syncedRotation_ = 0;
};

}  // namespace Platform
