#pragma once
#include <string>
#include <type_traits>
#include <typeinfo>

#include "Platform/Core/Object.h"
#include "Platform/Core/Routine.h"

namespace Platform {

class Collider2D;
class Collision2D;
class GameObject;
class Transform;

// A behaviour attached to a GameObject. The world calls the hooks below:
//   Awake      once, when the component first exists on an active object
//   OnEnable   each time it becomes active and enabled; OnDisable on the way back
//   Start      once, before its first Update
//   FixedUpdate per physics step, Update per frame, LateUpdate after all Updates
//   OnDestroy  once, when it is destroyed after having been awake
//   OnApplicationFocus / OnApplicationPause  when the app gains or loses focus, or goes to
//              the background and comes back
//   OnCollision*2D / OnTrigger*2D  contacts of the object's colliders, after each physics step
//              (Platform/Physics); an exit also comes when a collider leaves the simulation.
//              The stays come only to a component whose WantsContactStays() says so
class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const { return activeAndEnabled_; }

  // Starts a routine owned by this component; its first part runs now. A routine stops when
  // its owner is destroyed or its object deactivated.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

  // Whether the world should call Update/FixedUpdate/LateUpdate (saves work for passive parts).
  virtual bool WantsFrameCalls() const { return true; }
  // Whether the physics world should call OnCollisionStay2D / OnTriggerStay2D. Every touching
  // pair is a stay on every step, so a component that overrides a stay hook says yes and every
  // other one is passed over. Asked once, when the component is added.
  virtual bool WantsContactStays() const { return false; }
  // WantsContactStays(), as noted when the component was added.
  bool hearsContactStays() const { return hearsContactStays_; }
  // Whether the stays told to this component need their contact points (Collision2D's
  // contactCount and contacts). Working them out for every touching pair on every step costs
  // more than the rest of the dispatch; a component that only asks whom it touches says no
  // and is told its stays with contactCount 0. Asked once, when the component is added.
  virtual bool WantsStayContactPoints() const { return true; }
  // Hears stays and wants their contact points, as noted when the component was added.
  bool hearsStayContactPoints() const { return hearsStayContactPoints_; }

 private:
  friend class GameObject;
  friend class World;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool activeAndEnabled_ = false;
  bool destroyRequested_ = false;
  bool hearsContactStays_ = false;
  bool hearsStayContactPoints_ = false;
};

// `component` as a T, or null: what dynamic_cast<T*> gives. A component type marked final is
// known by its exact type, one comparison, where dynamic_cast walks the class tree comparing
// type names at every level; the canvas asks for its scaler, and each particle system for the
// systems below it, every frame.
template <class T>
T* ComponentAs(Component* component) {
  if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
    return component && typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
  } else {
    return dynamic_cast<T*>(component);
  }
}

}  // namespace Platform
