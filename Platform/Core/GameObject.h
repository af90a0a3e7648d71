#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Transform.h"

namespace Platform {

// An object of a scene: a name, a tag, an active flag, a Transform and further components.
// Made with GameObject::Create (or World::CreateGameObject) and owned by the world.
class GameObject : public Object {
 public:
  GameObject(std::string name, std::unique_ptr<Transform> transform);
  ~GameObject() override;

  // A new active object in the active scene, under `parent` when given.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // The first active object with this name, or null.
  static GameObject* Find(std::string_view name);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  // Handle of the scene that owns this object (kPersistentScene once it survives loads).
  int sceneHandle() const { return sceneHandle_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* typed = ComponentAs<T>(c.get()); typed && !c->destroyRequested_) return typed;
    return nullptr;
  }

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children())
      if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* typed = ComponentAs<T>(c.get()); typed && !c->destroyRequested_) out.push_back(typed);
    for (Transform* child : transform_->children())
      child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The components that hear contact stays (WantsContactStays), in the order they were added.
  const std::vector<Component*>& stayHearers() const { return stayHearers_; }
  bool hearsContactStays() const { return !stayHearers_.empty(); }
  // Whether one of them wants the stays' contact points.
  bool hearsStayContactPoints() const { return stayPointHearers_ > 0; }
  // Whether any object's do: while none does, the physics need not ask each pair.
  static bool anyHearsStayContactPoints() { return objectsHearingStayPoints_ > 0; }

 private:
  friend class Transform;
  friend class World;

  void Attach(std::unique_ptr<Component> component);
  // Recomputes activeInHierarchy here and below, calling the components' enable hooks.
  void RefreshHierarchy();
  void OnParentChanged();
  void SetSceneRecursive(int handle);

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyRequested_ = false;
  int sceneHandle_ = 0;
  // Position in the world's object list, for constant-time removal.
  size_t worldIndex_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  // The ones of them that hear contact stays: every touching pair is a stay on every step.
  std::vector<Component*> stayHearers_;
  // How many of those want the points: asked for both sides of every pair on every step.
  int stayPointHearers_ = 0;
  // Objects alive whose stayPointHearers_ is above 0 (objects are made and changed on the main
  // thread only).
  static inline int objectsHearingStayPoints_ = 0;
};

}  // namespace Platform
