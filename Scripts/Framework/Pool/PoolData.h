#pragma once
#include <string>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/WeakRef.h"

// One scene-object pool: the idle instances of a template and the ones in use. An instance is
// either in use (listed in usedList, active, top level) or idle (on dataStack, inactive, under
// the pool's root); Pop and Push move it between the two.
class PoolData {
 public:
  // A new pool whose first instance, `usedObj`, is in use. Its limit comes from the PoolObj
  // component on the instance.
  PoolData(Platform::GameObject* root, const std::string& name, Platform::GameObject* usedObj);

  // Idle instances.
  int Count() const { return static_cast<int>(dataStack.size()); }
  // Instances in use.
  int UsedCount() const { return static_cast<int>(usedList.size()); }
  // Whether another instance may be made: fewer in use than the limit.
  bool NeedCreate() const { return UsedCount() < maxNum; }

  // Hands out the instance parked last or, with none idle, takes back the one in use longest.
  // Null only when the pool holds no instance at all.
  Platform::GameObject* Pop();
  // Parks an instance; parking an idle one again changes nothing.
  void Push(Platform::GameObject* obj);
  // A new instance made for this pool, now in use.
  void AddUsed(Platform::GameObject* obj) { usedList.emplace_back(obj); }
  // Forgets instances destroyed behind the pool's back, so they are neither handed out nor
  // counted against the limit.
  void Prune();

  // How many instances may be in use before the longest-used one is taken back; 0 when the
  // template has no PoolObj.
  int maxNum = 0;

 private:
  bool IsIdle(const Platform::GameObject* obj) const;

  // Idle instances; the last one parked is handed out first.
  std::vector<Platform::WeakRef<Platform::GameObject>> dataStack;
  // Instances in use, the longest in use first.
  std::vector<Platform::WeakRef<Platform::GameObject>> usedList;
  // Parent of the idle instances, named after the pool, under "Pool"; absent without layout.
  Platform::WeakRef<Platform::GameObject> rootObj;
};
