#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/AsyncOperation.h"
#include "Platform/Core/RoutineScheduler.h"
#include "Platform/Core/WeakRef.h"

namespace Platform {

class Component;
class GameObject;
class Transform;

// Handle of the scene that holds the objects marked to survive scene loads.
inline constexpr int kPersistentScene = -1;

// Owns every scene object, the scenes and the routines, and runs the per-object phases of a
// frame for the engine. One world exists at a time; World::Current() reaches it.
class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  static World& Current();
  static bool Exists();

  // Objects. One made inactive (`active` false) wakes none of its components until activated,
  // so a copy can be filled in before anything of it runs.
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr,
                               std::unique_ptr<Transform> transform = nullptr, bool active = true);
  // Destroys at the end of the frame (a component alone, or an object with its children).
  void Destroy(Object* object);
  // Moves the object's root into the scene that survives loads.
  void DontDestroyOnLoad(GameObject* object);
  GameObject* FindObject(std::string_view name) const;
  size_t ObjectCount() const { return objects_.size(); }
  // Root objects of a scene, in creation order.
  std::vector<GameObject*> RootObjects(int sceneHandle) const;

  // Scenes: a scene is a name and the code that fills it.
  void RegisterScene(std::string name, std::function<void()> build);
  bool HasScene(std::string_view name) const;
  const std::string& activeSceneName() const { return activeSceneName_; }
  int activeSceneHandle() const { return activeSceneHandle_; }
  // Replaces the active scene now; false (and an error) for an unknown name.
  bool LoadScene(std::string_view name);
  // Replaces the active scene over the next frames; null (and an error) for an unknown name.
  AsyncOperationPtr LoadSceneAsync(std::string_view name);
  // Told the name of each scene once it is loaded and built (the engine's, for its subsystems).
  void SetSceneLoadedObserver(std::function<void(const std::string&)> observer) { sceneLoaded_ = std::move(observer); }

  RoutineScheduler& routines() { return routines_; }

  // Frame phases, called by the engine in this order.
  // Start for components made since the last pass (also before the fixed steps, so a new
  // component starts before its first FixedUpdate).
  void RunPendingStarts();
  void FixedUpdate();
  void StartAndUpdate();
  void AdvanceSceneLoads();
  void StepRoutines() { routines_.Step(); }
  void LateUpdate();
  void FlushDestroys();
  void SendApplicationFocus(bool hasFocus);
  void SendApplicationPause(bool paused);

  // Component bookkeeping used by GameObject and Component.
  void RegisterComponent(Component* component);
  void RefreshComponent(Component* component);

 private:
  struct PendingLoad {
    std::string name;
    AsyncOperationPtr operation;
    int framesLeft;
  };

  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void ForgetComponent(Component* component);
  void Unload(int sceneHandle);
  template <class Call>
  void ForEachLive(Call call);

  std::vector<std::unique_ptr<GameObject>> objects_;
  // Components that take frame calls, in creation order; destroyed ones are null until the
  // end of the frame compacts the list.
  std::vector<Component*> behaviours_;
  std::vector<WeakRef<Component>> starting_;
  std::vector<WeakRef<Object>> pendingDestroy_;
  std::map<std::string, std::function<void()>, std::less<>> scenes_;
  std::vector<PendingLoad> pendingLoads_;
  std::string activeSceneName_;
  std::function<void(const std::string&)> sceneLoaded_;
  int activeSceneHandle_ = 0;
  int nextSceneHandle_ = 1;
  bool behavioursDirty_ = false;
  RoutineScheduler routines_;
};

// Unity-style shorthands.
inline void Destroy(Object* object) { World::Current().Destroy(object); }
inline void DontDestroyOnLoad(GameObject* object) { World::Current().DontDestroyOnLoad(object); }

}  // namespace Platform
