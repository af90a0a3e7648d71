/*
 * Owns the game objects and drives their components through waking, enabling, starting, frame
 * calls and destruction. RefreshComponent() compares the state a component should have with the
 * one it has and makes the calls in between; a newly enabled one queues for RunPendingStarts(),
 * which runs ahead of the Update pass. Destroy() only queues, and FlushDestroys() does the
 * teardown later, while a scene load or the end of the world tears objects down at once. Scenes
 * are told apart by a handle stamped on each object at creation.
 */
#include "Platform/Core/World.h"

#include <algorithm>
#include <cassert>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

namespace Platform {
namespace {
World* current = nullptr;
// Frames an asynchronous scene load takes before the new scene replaces the old one.
constexpr int kAsyncLoadFrames = 3;
}  // namespace

World::World() {
  assert(!current && "one world at a time");
  current = this;
}

World::~World() {
  // Tear down every object as a scene unload would, children before parents.
  std::vector<GameObject*> roots;
  // Gathered first, because DestroyNow() erases from objects_ and would upset a loop over it.
  for (const auto& object : objects_)
    if (!object->transform()->parent()) roots.push_back(object.get());
  for (GameObject* root : roots) DestroyNow(root);
  // Cleared last, so that OnDisable and OnDestroy can still reach World::Current().
  current = nullptr;
}

World& World::Current() {
  assert(current && "no world");
  return *current;
}

bool World::Exists() { return current != nullptr; }

GameObject* World::CreateGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform,
                                    bool active) {
  auto object = std::make_unique<GameObject>(std::move(name), std::move(transform));
  GameObject* raw = object.get();
  raw->activeSelf_ = active;
  // The object's place in objects_, taken before the push; DestroyNow() finds the entry by it and
  // renumbers those behind.
  raw->worldIndex_ = objects_.size();
  raw->sceneHandle_ = activeSceneHandle_;
  objects_.push_back(std::move(object));
  RegisterComponent(raw->transform());
  if (parent) {
    raw->transform()->SetParent(parent, false);  // also refreshes the hierarchy
  } else {
    raw->RefreshHierarchy();
  }
  return raw;
}

void World::Destroy(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->destroyRequested_) return;
    go->destroyRequested_ = true;
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    // A transform goes only together with its object, so a request for it alone is ignored.
    if (component->destroyRequested_ || component == component->transform()) return;
    component->destroyRequested_ = true;
  }
  pendingDestroy_.emplace_back(object);
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Unload() picks objects by the handle of their root, so the whole tree is moved, not just this
  // object.
  object->transform()->root()->gameObject()->SetSceneRecursive(kPersistentScene);
}

// Of several matches the oldest wins, since objects_ stays in creation order.
GameObject* World::FindObject(std::string_view name) const {
  for (const auto& object : objects_)
    if (object->activeInHierarchy() && !object->destroyRequested_ && object->name() == name) return object.get();
  return nullptr;
}

std::vector<GameObject*> World::RootObjects(int sceneHandle) const {
  std::vector<GameObject*> roots;
  for (const auto& object : objects_)
    if (!object->transform()->parent() && object->sceneHandle() == sceneHandle) roots.push_back(object.get());
  return roots;
}

// Registering a name again replaces its builder.
void World::RegisterScene(std::string name, std::function<void()> build) {
  scenes_[std::move(name)] = std::move(build);
}

bool World::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

bool World::LoadScene(std::string_view name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    Log::Error("Scene '" + std::string(name) +
               "' couldn't be loaded because it has not been added to the build settings");
    return false;
  }
  Unload(activeSceneHandle_);
  activeSceneName_ = it->first;
  // Set after the old scene is gone and before the builder runs, because CreateGameObject() stamps
  // new objects with this handle.
  activeSceneHandle_ = nextSceneHandle_++;
  it->second();
  if (sceneLoaded_) sceneLoaded_(activeSceneName_);
  return true;
}

AsyncOperationPtr World::LoadSceneAsync(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + std::string(name) +
               "' couldn't be loaded because it has not been added to the build settings");
    return nullptr;
  }
  auto operation = std::make_shared<AsyncOperation>();
  pendingLoads_.push_back(PendingLoad{std::string(name), operation, kAsyncLoadFrames});
  return operation;
}

void World::AdvanceSceneLoads() {
  if (pendingLoads_.empty()) return;
  // Loads finish in the order they were started; each replaces the scene in turn.
  std::vector<PendingLoad> loads;
  // A builder run below may queue more loads; they land in the emptied pendingLoads_, not in the
  // list being walked.
  loads.swap(pendingLoads_);
  for (PendingLoad& load : loads) {
    if (--load.framesLeft > 0) {
      // With 3 frames each step adds 0.45: from 0 the progress reads 0.45, then 0.9, and the third
      // call loads the scene.
      load.operation->progress = std::min(0.9f, load.operation->progress + 0.9f / (kAsyncLoadFrames - 1));
      pendingLoads_.push_back(std::move(load));
      continue;
    }
    LoadScene(load.name);
    // Finished only after the load, so whoever waits on the operation finds the new scene in
    // place.
    load.operation->Finish();
  }
}

void World::Unload(int sceneHandle) {
  // RootObjects() returns a list of its own, so erasing from objects_ does not disturb this loop.
  for (GameObject* root : RootObjects(sceneHandle)) DestroyNow(root);
}

template <class Call>
void World::ForEachLive(Call call) {
  // Components created during the pass wait for the next one.
  const size_t count = behaviours_.size();
  // Goes by index because a call may add components and reallocate the vector. Those destroyed
  // meanwhile turn null in place, which keeps the other indexes right.
  for (size_t i = 0; i < count; ++i) {
    Component* c = behaviours_[i];
    if (c && c->started_ && c->activeAndEnabled_) call(c);
  }
}

void World::FixedUpdate() {
  ForEachLive([](Component* c) { c->FixedUpdate(); });
}

void World::RunPendingStarts() {
  // Start may create components that start in the same pass.
  for (size_t i = 0; i < starting_.size(); ++i) {
    Component* c = starting_[i].Get();
    // A component disabled before its turn is dropped here and queued again when enabled. One
    // toggled in between can be queued twice, and started_ filters out the second.
    if (c && !c->started_ && c->activeAndEnabled_) {
      // Set before the call, so that disabling and enabling itself inside Start does not queue it
      // again.
      c->started_ = true;
      c->Start();
    }
  }
  starting_.clear();
}

void World::StartAndUpdate() {
  RunPendingStarts();
  ForEachLive([](Component* c) { c->Update(); });
}

void World::LateUpdate() {
  ForEachLive([](Component* c) { c->LateUpdate(); });
}

void World::SendApplicationFocus(bool hasFocus) {
  ForEachLive([hasFocus](Component* c) { c->OnApplicationFocus(hasFocus); });
}

void World::SendApplicationPause(bool paused) {
  ForEachLive([paused](Component* c) { c->OnApplicationPause(paused); });
}

void World::RegisterComponent(Component* component) {
  // Only the frame passes need this list; Start is queued by RefreshComponent() for any component.
  if (component->WantsFrameCalls()) behaviours_.push_back(component);
  RefreshComponent(component);
}

void World::RefreshComponent(Component* c) {
  if (!c->IsAlive()) return;
  const bool active = c->gameObject_->activeInHierarchy() && !c->destroyRequested_;
  if (active && !c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (!c->IsAlive()) return;
  }
  // Activity is asked for again because Awake may have switched the object or the component off.
  const bool want = active && c->enabled_ && c->gameObject_->activeInHierarchy();
  // Comparing with the remembered state makes OnEnable and OnDisable alternate, however often a
  // refresh comes.
  if (want == c->activeAndEnabled_) return;
  c->activeAndEnabled_ = want;
  if (want) {
    if (!c->started_) starting_.emplace_back(c);
    c->OnEnable();
  } else {
    c->OnDisable();
  }
}

void World::FlushDestroys() {
  // OnDestroy may destroy more; keep going until nothing is pending.
  while (!pendingDestroy_.empty()) {
    std::vector<WeakRef<Object>> batch;
    batch.swap(pendingDestroy_);
    for (const WeakRef<Object>& ref : batch) {
      Object* object = ref.Get();
      // The reference is empty when an earlier entry took this one along, such as a component
      // queued together with its object.
      if (!object) continue;
      if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyNow(go);
      } else if (auto* component = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(component);
      }
    }
  }
  if (behavioursDirty_) {
    // Removes in one sweep the nulls that ForgetComponent() left.
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    behavioursDirty_ = false;
  }
}

void World::ForgetComponent(Component* c) {
  if (c->activeAndEnabled_) {
    c->activeAndEnabled_ = false;
    c->OnDisable();
  }
  // OnDestroy goes only to a component that had its Awake, and before MarkDead(), so that it still
  // runs on a live component.
  if (c->awoken_) c->OnDestroy();
  routines_.StopAll(c);
  c->MarkDead();
  auto it = std::find(behaviours_.begin(), behaviours_.end(), c);
  if (it != behaviours_.end()) {
    *it = nullptr;
    behavioursDirty_ = true;
  }
}

void World::DestroyComponentNow(Component* component) {
  // Read now, because the erase from components_ at the end frees the component.
  GameObject* owner = component->gameObject_;
  ForgetComponent(component);
  auto& hearers = owner->stayHearers_;
  hearers.erase(std::remove(hearers.begin(), hearers.end(), component), hearers.end());
  // The shared count is of objects with at least one such hearer, so it drops only when this
  // object loses its last.
  if (component->hearsStayContactPoints_ && --owner->stayPointHearers_ == 0) --GameObject::objectsHearingStayPoints_;
  auto& list = owner->components_;
  list.erase(std::remove_if(list.begin(), list.end(), [component](const auto& c) { return c.get() == component; }),
             list.end());
}

void World::DestroyNow(GameObject* object) {
  // Teardown calls user code that may come back to the same object; one already dead is left
  // alone.
  if (!object->IsAlive()) return;
  object->destroyRequested_ = true;
  // A copy, since each child removes itself from the parent's list as it goes.
  const std::vector<Transform*> children = object->transform()->children();
  for (Transform* child : children) DestroyNow(child->gameObject());
  // Last added first; the transform goes last.
  for (size_t i = object->components_.size(); i-- > 0;) ForgetComponent(object->components_[i].get());
  object->transform()->SetParentDetached();
  object->MarkDead();
  // Ordered removal keeps creation order for finds and scene listings.
  const size_t index = object->worldIndex_;
  // Keeps the object alive until the function returns, when the list and its indexes are
  // consistent again.
  std::unique_ptr<GameObject> owned = std::move(objects_[index]);
  objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
  // Removing index 2 of 5 moves the objects at 3 and 4 to 2 and 3.
  for (size_t i = index; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
}

}  // namespace Platform
