#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "Scripts/Framework/Event/Callback.h"
#include "Scripts/Framework/Singleton/SingletonAutoMono.h"

// The shared behaviour host: callbacks for every frame, every physics step and the end of every
// frame, and routines for callers that are not scene objects (StartCoroutine/StopCoroutine).
// Each list is a value replaced whole on every change, so a pass in progress keeps its list.
class MonoMgr : public SingletonAutoMono<MonoMgr> {
 public:
  using Action = Callback<>;
  using List = std::vector<Action>;

  void AddUpdateListener(Action action) { Add(frameListeners, std::move(action)); }
  void RemoveUpdateListener(const Action& action) { Remove(frameListeners, action); }
  void AddFixedUpdateListener(Action action) { Add(physicsListeners, std::move(action)); }
  void RemoveFixedUpdateListener(const Action& action) { Remove(physicsListeners, action); }
  void AddLateUpdateListener(Action action) { Add(lateFrameListeners, std::move(action)); }
  void RemoveLateUpdateListener(const Action& action) { Remove(lateFrameListeners, action); }

  void Update() override { Run(frameListeners); }
  void FixedUpdate() override { Run(physicsListeners); }
  void LateUpdate() override { Run(lateFrameListeners); }

 private:
  using ListPtr = std::shared_ptr<const List>;
  void Add(ListPtr& list, Action action);
  void Remove(ListPtr& list, const Action& action);
  void Run(const ListPtr& list);

  // Absent (null) while empty.
  ListPtr frameListeners;
  ListPtr physicsListeners;
  ListPtr lateFrameListeners;
  // Guards the replacement of the lists, which other threads may do.
  std::mutex listMutex;
};
