#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Core/Vector2.h"
#include "Platform/Core/WeakRef.h"

class b2Body;
class b2RevoluteJoint;
class b2World;

namespace Platform {

class Rigidbody2D;

// Allowed joint angles, in degrees.
struct JointAngleLimits2D {
  float min = 0;
  float max = 0;
};

// Drives the joint angle at `motorSpeed` degrees per second with at most `maxMotorTorque` N*m.
struct JointMotor2D {
  float motorSpeed = 0;
  float maxMotorTorque = 10000;
};

// Pins the Rigidbody2D on this object to a point it turns about: on another body, or fixed in
// the world (no connected body). The joint angle is this body's rotation minus the connected
// body's (the world's is 0), in degrees; the limits bound that angle, so a plank hinged to the
// world with limits -20..20 never tilts more than 20 degrees either way.
// The joint is made before the first step at which both bodies are in the simulation, and made
// again whenever one of them comes back into it.
class HingeJoint2D : public Component {
 public:
  ~HingeJoint2D() override;

  // Null: hinged to the world.
  Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody2D* body);
  // The pivot in this object's own space (scaled with it).
  Vector2 anchor() const { return anchor_; }
  void SetAnchor(Vector2 anchor);
  // The pivot on the connected body in its object's own space, or in world units when hinged to
  // the world. With autoConfigureConnectedAnchor (the default) it is taken from where the
  // anchor is when the joint is made.
  Vector2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vector2 anchor);
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool automatic);

  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool use);
  JointAngleLimits2D limits() const { return limits_; }
  void SetLimits(JointAngleLimits2D limits);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool use);
  JointMotor2D motor() const { return motor_; }
  void SetMotor(JointMotor2D motor);
  // Whether the two joined bodies collide with each other (off by default).
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);

  // Degrees and degrees per second, as defined above.
  float jointAngle() const;
  float jointSpeed() const;
  // The Box2D joint exists (both bodies are in the simulation).
  bool isJoined() const { return joint_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCalls() const override { return false; }

  // The fields templates set.
  static const FieldTable& Fields();

 private:
  friend class PhysicsWorld;

  // Drops the Box2D joint; it is made again before the next step.
  void Rebuild();
  // Makes the Box2D joint when both bodies are in the simulation; `ground` stands for the world.
  void TryBuild(b2World& world, b2Body* ground);
  void ApplyLimitsAndMotor();

  WeakRef<Rigidbody2D> connectedBody_;
  Vector2 anchor_;
  Vector2 connectedAnchor_;
  bool autoConfigureConnectedAnchor_ = true;
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
  bool useMotor_ = false;
  JointMotor2D motor_;
  bool enableCollision_ = false;

  // Written by the physics world only.
  bool registered_ = false;
  b2RevoluteJoint* joint_ = nullptr;
};

}  // namespace Platform
