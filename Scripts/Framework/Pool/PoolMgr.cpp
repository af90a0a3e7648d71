#include "Scripts/Framework/Pool/PoolMgr.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/World.h"

using Platform::GameObject;

PoolMgr::PoolMgr() { EnsurePoolRoot(); }

GameObject* PoolMgr::GetObj(const std::string& name) {
  EnsurePoolRoot();
  if (GameObject* obj = TakeExisting(name)) return obj;
  if (!templateSource.instantiateBuiltIn) {
    Platform::Log::Error("The pool has no source for the built-in template \"" + name + "\"");
    return nullptr;
  }
  GameObject* instance = templateSource.instantiateBuiltIn(name);
  return instance ? Adopt(name, instance) : nullptr;
}

void PoolMgr::GetObj(const std::string& abName, const std::string& resName, ObjCallBack callBack, bool isSync) {
  EnsurePoolRoot();
  if (GameObject* obj = TakeExisting(resName)) {
    if (callBack) callBack(obj);
    return;
  }
  if (!templateSource.instantiateFromBundle) {
    Platform::Log::Error("The pool has no source for the template \"" + resName + "\" of \"" + abName + "\"");
    return;
  }
  // Requests made while the template loads each get an instance of their own, even past the
  // limit: the pool only learns of an instance once it exists.
  templateSource.instantiateFromBundle(abName, resName, isSync,
                                       [this, resName, callBack = std::move(callBack)](GameObject* instance) {
                                         if (!instance) return;
                                         GameObject* obj = Adopt(resName, instance);
                                         if (callBack) callBack(obj);
                                       });
}

void PoolMgr::PushObj(GameObject* obj) {
  if (!obj || !obj->IsAlive()) return;
  auto it = poolDic.find(obj->name());
  if (it != poolDic.end()) it->second->Push(obj);
}

void PoolMgr::ClearPool() {
  poolDic.clear();
  poolObjectDic.clear();
  poolObj = nullptr;
}

const PoolData* PoolMgr::FindPool(const std::string& name) const {
  auto it = poolDic.find(name);
  return it == poolDic.end() ? nullptr : it->second.get();
}

void PoolMgr::EnsurePoolRoot() {
  if (!isOpenLayout || poolObj || !Platform::World::Exists()) return;
  poolObj = GameObject::Create("Pool");
}

GameObject* PoolMgr::TakeExisting(const std::string& name) {
  auto it = poolDic.find(name);
  if (it == poolDic.end()) return nullptr;
  PoolData& pool = *it->second;
  pool.Prune();
  // At the limit the longest-used instance is taken back; a pool whose every instance was
  // destroyed elsewhere makes a new one instead of handing out nothing.
  if (pool.Count() > 0 || (!pool.NeedCreate() && pool.UsedCount() > 0)) return pool.Pop();
  return nullptr;
}

GameObject* PoolMgr::Adopt(const std::string& name, GameObject* instance) {
  // PushObj finds the pool by the object's name.
  instance->SetName(name);
  auto it = poolDic.find(name);
  if (it != poolDic.end()) {
    it->second->AddUsed(instance);
  } else {
    EnsurePoolRoot();
    poolDic.emplace(name, std::make_unique<PoolData>(poolObj.Get(), name, instance));
  }
  return instance;
}
