#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/TypeName.h"
#include "Platform/Core/WeakRef.h"
#include "Scripts/Framework/Pool/IPoolObject.h"
#include "Scripts/Framework/Pool/PoolData.h"
#include "Scripts/Framework/Pool/PoolObject.h"
#include "Scripts/Framework/Pool/PoolObjectBase.h"
#include "Scripts/Framework/Pool/PoolTemplateSource.h"
#include "Scripts/Framework/Singleton/BaseManager.h"

// Recycles two kinds of things, kept apart:
//  - scene objects made from templates (fruits, sound players, effects), parked inactive under
//    "Pool" and handed out again by name; each template's PoolObj sets how many may be in use,
//    and a request beyond that takes back the one in use longest;
//  - plain records (IPoolObject, such as the timers' records) in first-in, first-out queues by
//    namespace and type, handed out as sole owners and given back the same way.
// ClearPool forgets both (the scenes own the objects); the scenes call it when they are left.
class PoolMgr : public BaseManager<PoolMgr> {
 public:
  using ObjCallBack = std::function<void(Platform::GameObject*)>;

  // True: parked objects and the pools' roots are arranged under "Pool". False: no root objects
  // are made and no object is re-parented.
  static inline bool isOpenLayout = true;

  // An object of the built-in template at `name`: an idle one, the one in use longest at the
  // limit, or a new one. Null when the template cannot be made.
  Platform::GameObject* GetObj(const std::string& name);
  // The same for template `resName` of bundle `abName`; the object goes to `callBack`, within
  // the call when one is at hand (or `isSync` and the template needs no waiting).
  void GetObj(const std::string& abName, const std::string& resName, ObjCallBack callBack, bool isSync = false);
  // Parks an object in the pool named like it; an object of no pool stays where it is.
  void PushObj(Platform::GameObject* obj);

  // A parked record of type T (the one parked earliest), or a new one.
  template <class T>
  std::unique_ptr<T> GetObj(const std::string& nameSpace = "") {
    static_assert(std::is_base_of_v<IPoolObject, T>, "plain pools hold IPoolObject records");
    auto it = poolObjectDic.find(RecordKey<T>(nameSpace));
    if (it != poolObjectDic.end())
      if (auto* pool = dynamic_cast<PoolObject<T>*>(it->second.get()); pool && pool->Count() > 0)
        return pool->Dequeue();
    return std::make_unique<T>();
  }

  // Clears a record (ResetInfo) and parks it; the pool takes it over.
  template <class T>
  void PushObj(std::unique_ptr<T> obj, const std::string& nameSpace = "") {
    static_assert(std::is_base_of_v<IPoolObject, T>, "plain pools hold IPoolObject records");
    if (!obj) return;
    std::unique_ptr<PoolObjectBase>& slot = poolObjectDic[RecordKey<T>(nameSpace)];
    if (!slot) slot = std::make_unique<PoolObject<T>>();
    // Two types with one unqualified name would share a key; the record is then let go.
    auto* pool = dynamic_cast<PoolObject<T>*>(slot.get());
    if (!pool) return;
    obj->ResetInfo();
    pool->Enqueue(std::move(obj));
  }

  // Forgets every pool of both kinds and the "Pool" root. Destroys nothing.
  void ClearPool();

  // Where new template instances come from (the bundle loader and the built-in resources).
  void SetTemplateSource(PoolTemplateSource source) { templateSource = std::move(source); }

  // The pool of a template, or null (for tests and tools).
  const PoolData* FindPool(const std::string& name) const;
  Platform::GameObject* PoolRoot() const { return poolObj.Get(); }

 private:
  friend class BaseManager<PoolMgr>;
  PoolMgr();

  template <class T>
  static std::string RecordKey(const std::string& nameSpace) {
    static const std::string typeName = Platform::TypeName<T>();
    return nameSpace + "_" + typeName;
  }

  // Makes "Pool" when the layout is on and it is missing or was destroyed with its scene.
  void EnsurePoolRoot();
  // The pool's own object for the request, when it has one to give; null when a new instance
  // must be made.
  Platform::GameObject* TakeExisting(const std::string& name);
  // Names a new instance after its template and files it under that pool (made if need be).
  Platform::GameObject* Adopt(const std::string& name, Platform::GameObject* instance);

  // Scene-object pools by template name.
  std::map<std::string, std::unique_ptr<PoolData>, std::less<>> poolDic;
  // Plain-record pools by namespace + "_" + type name.
  std::map<std::string, std::unique_ptr<PoolObjectBase>, std::less<>> poolObjectDic;
  // The root object "Pool" under which idle objects are parked.
  Platform::WeakRef<Platform::GameObject> poolObj;
  PoolTemplateSource templateSource;
};
