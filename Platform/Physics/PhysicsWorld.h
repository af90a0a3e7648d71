#pragma once
#include <cstdint>
#include <memory>

#include "Platform/Core/EngineSubsystem.h"
#include "Platform/Core/Vector2.h"

namespace Platform {

class Collider2D;
class Engine;
class HingeJoint2D;
class Rigidbody2D;

// The 2D physics of the engine, on Box2D. Each fixed step it
//   1. makes the Box2D bodies, fixtures and joints of components enabled since the last step,
//      teleports bodies whose transform was moved by code, and rebuilds the fixtures of colliders
//      whose world scale (or shape) changed;
//   2. steps the Box2D world by Time::fixedDeltaTime, in subSteps() equal parts (with Box2D's
//      continuous pass only while some body is CollisionDetectionMode2D::Continuous);
//   3. writes the moved bodies back to their transforms (world pose, converted into the parent's
//      local space);
//   4. compares the touching collider pairs with the last step's and calls the components'
//      OnCollision*2D / OnTrigger*2D hooks: enter once, stay on every later step while the pair
//      touches (sleeping bodies included; only to components that WantsContactStays()), exit
//      when it stops.
// Game code never runs inside Box2D; everything above happens between Box2D calls.
// A collider that leaves the simulation (disabled, its object deactivated or destroyed, its body
// no longer simulated) reports the exits of its pairs at once, while it still exists.
//
// One world unit is one Box2D metre. Add the world to the engine before making physics objects:
// components enabled while no physics world exists are not simulated.
class PhysicsWorld : public EngineSubsystem {
 public:
  // Box2D suggests 8 and 3; a tall pile of circles whose masses differ elevenfold converges
  // slowly, and more position passes keep light pieces from sinking into heavy ones.
  static constexpr int kDefaultVelocityIterations = 10;
  static constexpr int kDefaultPositionIterations = 6;
  // Box2D steps per fixed step. At 1/240 s the fastest piece of the game (80 units/s under a
  // strong pull) moves a third of a unit, less than the thinnest collider plus the smallest
  // radius, so plain contacts catch every landing and no body needs Box2D's continuous sweep
  // against moving bodies, whose sub-step ignores joints and knocks a hinged body off its pin.
  static constexpr int kDefaultSubSteps = 4;

  PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  // The physics world of the running engine, or null.
  static PhysicsWorld* Current();
  // Makes a physics world and hands it to `engine` (one line for the app and tests).
  static PhysicsWorld& AddTo(Engine& engine);

  // World units per second squared; (0, -9.81) unless changed. Each body scales it.
  Vector2 gravity() const;
  void SetGravity(Vector2 gravity);
  int velocityIterations() const { return velocityIterations_; }
  int positionIterations() const { return positionIterations_; }
  void SetIterations(int velocity, int position);
  // Each fixed step runs this many Box2D steps of Time::fixedDeltaTime / count, with the
  // iterations above in each; hooks still run once, after the last.
  int subSteps() const { return subSteps_; }
  void SetSubSteps(int count);

  // Fixed steps run so far.
  int64_t stepCount() const { return stepCount_; }
  // Box2D bodies alive now (bodies of rigid bodies and of standalone colliders).
  int bodyCount() const;
  // Touching collider pairs as of the last step.
  int touchingPairCount() const;

  void FixedStep() override;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class HingeJoint2D;
  struct Impl;

  // Registration by the components as they enter and leave the simulation.
  void AddBody(Rigidbody2D* body);
  void RemoveBody(Rigidbody2D* body);
  void AddCollider(Collider2D* collider);
  void RemoveCollider(Collider2D* collider);
  void AddJoint(HingeJoint2D* joint);
  void RemoveJoint(HingeJoint2D* joint);
  // Switches a body's simulation; when it stops, its colliders' pairs end now.
  void SetSimulated(Rigidbody2D* body, bool simulated);
  bool AreTouching(const Collider2D* a, const Collider2D* b) const;

  std::unique_ptr<Impl> impl_;
  int velocityIterations_ = kDefaultVelocityIterations;
  int positionIterations_ = kDefaultPositionIterations;
  int subSteps_ = kDefaultSubSteps;
  int64_t stepCount_ = 0;
};

}  // namespace Platform
