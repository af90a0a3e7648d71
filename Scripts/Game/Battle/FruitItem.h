#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Core/Routine.h"
#include "Platform/Core/Vector3.h"
#include "Platform/Core/WeakRef.h"
#include "Scripts/Game/Data/E_FruitId.h"
#include "Scripts/Game/Data/FruitForceState.h"
#include "Scripts/Game/Data/IFruitBody.h"

namespace Platform {
class CircleCollider2D;
class Collider2D;
class Image;
class Rigidbody2D;
class Transform;
}  // namespace Platform

// A fruit on the board: a UI image that is also a dynamic body. It takes an id, size, mass and
// picture, is released into the box with a strong pull that eases after 2 s, goes back to the
// pool when it leaves the board, and merges with an equal fruit it touches into the next size.
class FruitItem final : public Platform::Component, public IFruitBody {
 public:
  // Name of the pooled template in the bundle "uicontrol".
  static constexpr const char* kTemplate = "FruitItem";
  static constexpr const char* kBundle = "uicontrol";
  static constexpr const char* kTag = "Fruit";
  // Game time after a release before the strong pull eases.
  static constexpr float kReleaseGravitySeconds = 2.0f;
  // Game time a merged fruit grows (and cannot merge).
  static constexpr float kGrowSeconds = 0.8f;
  // A fruit's mass for each step of size (Fruit_1 weighs one step).
  static constexpr float kMassPerSize = 0.3f;
  // The strong pull of a released fruit, times the resting gravity scale.
  static constexpr float kReleaseGravityFactor = 5.0f;
  // Length of the waiting fruit's pop-in.
  static constexpr float kPopInSeconds = 0.2f;

  // How a fruit feels in the box (set on its body and collider when it is made):
  // Friction 0.35: a fruit rolls off a rounded neighbour into the gap beside it, yet a tall pile
  // grips and does not creep sideways.
  static constexpr float kFriction = 0.35f;
  // Bounciness 0.08: a visible little hop on landing that dies at once; more makes piles ring.
  static constexpr float kBounciness = 0.08f;
  // No air drag: released fruits fall fast under their strong pull.
  static constexpr float kLinearDamping = 0.0f;
  // Angular damping 0.8: a fruit rolls a little after landing and then settles without
  // spinning on the spot (round bodies keep turning on a flat floor otherwise).
  static constexpr float kAngularDamping = 0.8f;

  void Awake() override;
  void OnCollisionEnter2D(const Platform::Collision2D& collision) override { CheckContact(collision); }
  void OnCollisionStay2D(const Platform::Collision2D& collision) override { CheckContact(collision); }
  bool WantsFrameCalls() const override { return false; }
  // Every touching pair is checked on every step: a pair whose lock ends while it touches merges.
  bool WantsContactStays() const override { return true; }
  // The merge check asks only whom it touches.
  bool WantsStayContactPoints() const override { return false; }

  void Init(E_FruitId fruitId);
  // The waiting fruit's pop-in from nothing to full size.
  void DoScale();
  // Releases the fruit into the box.
  void OnPut();
  // Places a restored fruit with its saved motion.
  void InitRigidbody2D(const FruitForceState& state);
  void SetOrder(int index) { Order = index; }
  // Takes the fruit off the board and parks it in the pool.
  void Recycle();

  // IFruitBody: what a board capture reads.
  E_FruitId fruitId() const override { return CurFruitId; }
  int order() const override { return Order; }
  Platform::Vector2 position() const override;
  float rotation() const override;
  Platform::Vector2 velocity() const override;
  float angularVelocity() const override;

  Platform::WeakRef<Platform::Image> fruitImg;
  Platform::WeakRef<Platform::CircleCollider2D> circleCollider;
  Platform::WeakRef<Platform::Rigidbody2D> rig2D;
  E_FruitId CurFruitId = E_FruitId::None;
  // Takes part in no merge and survives the shake while set.
  bool isLock = true;
  // Age stamp from the play field's counter: lower is older; a merged fruit keeps the keeper's.
  int Order = 0;

  static const Platform::FieldTable& Fields();

 private:
  void RefreshPicture(E_FruitId id);
  void CheckContact(const Platform::Collision2D& collision);
  // The other side's fruit: the one its collider names (set in Awake), else searched for.
  static FruitItem* FruitOf(const Platform::Collider2D& collider);
  void Merge(FruitItem* first, FruitItem* second);
  static void RequestNewFruit(Platform::WeakRef<FruitItem> merger, E_FruitId id, Platform::Transform* parent,
                              Platform::Vector3 position, int order);
  void Deliver(E_FruitId id, Platform::Vector3 position, int order);
  Platform::Routine ResetGravity();
  void SetColliderEnabled(bool enabled);

  Platform::RoutineHandle gravityRoutine;
};
