/*
 * Builds scene objects, attaches components to them and keeps their active state in step with
 * their ancestors. Creation and lookup go through the current World, which also registers attached
 * components. A change of flag or parent ends in RefreshHierarchy, which passes the result down
 * the tree.
 */
#include "Platform/Core/GameObject.h"

#include "Platform/Core/World.h"

namespace Platform {

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : name_(std::move(name)) {
  if (!transform) transform = std::make_unique<Transform>();
  // The raw pointer is taken before the move below; components_ keeps the ownership.
  transform_ = transform.get();
  transform_->gameObject_ = this;
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // An object counts once in the shared total however many of its components want points, so it
  // leaves once too.
  if (stayPointHearers_ > 0) --objectsHearingStayPoints_;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::Current().CreateGameObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) { return World::Current().FindObject(name); }

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  // Asked once and stored, so later changes in the component's answers don't reach these lists.
  raw->hearsContactStays_ = raw->WantsContactStays();
  raw->hearsStayContactPoints_ = raw->hearsContactStays_ && raw->WantsStayContactPoints();
  if (raw->hearsContactStays_) stayHearers_.push_back(raw);
  if (raw->hearsStayContactPoints_ && stayPointHearers_++ == 0) ++objectsHearingStayPoints_;
  components_.push_back(std::move(component));
  World::Current().RegisterComponent(raw);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshHierarchy();
}

void GameObject::RefreshHierarchy() {
  const Transform* parent = transform_->parent();
  const bool now = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_) && !destroyRequested_;
  // Children depend on this object only through activeInHierarchy_, so an unchanged value ends the
  // walk here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  World& world = World::Current();
  // Components may add or remove components in their hooks: walk by index.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!now) world.routines().StopAll(c);
    world.RefreshComponent(c);
  }
  // A copy, since hooks run further down may reparent objects and change the live list.
  const std::vector<Transform*> children = transform_->children();
  for (Transform* child : children) child->gameObject()->RefreshHierarchy();
}

void GameObject::OnParentChanged() {
  if (const Transform* parent = transform_->parent()) SetSceneRecursive(parent->gameObject()->sceneHandle_);
  RefreshHierarchy();
}

void GameObject::SetSceneRecursive(int handle) {
  sceneHandle_ = handle;
  for (Transform* child : transform_->children()) child->gameObject()->SetSceneRecursive(handle);
}

}  // namespace Platform
