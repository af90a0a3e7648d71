#pragma once
#include <memory>

#include "Platform/Core/Asset.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Routine.h"
#include "Scripts/Framework/Event/Callback.h"

// One entry of ResMgr: a built-in asset, how many users hold it, and its asynchronous load.
// The typed part lives in ResInfo<T>; this base is what ResMgr handles without knowing T.
class ResInfoBase {
 public:
  using BaseCallBack = Callback<std::shared_ptr<Platform::Asset>>;

  virtual ~ResInfoBase() = default;

  void AddRefCount() { ++refCount; }
  void SubRefCount() {
    --refCount;
    if (refCount < 0) Platform::Log::Error("引用计数小于0了，请检查使用和卸载是否配对执行");
  }

  // The asset as its base type; null while an asynchronous load runs (or when there was none).
  virtual std::shared_ptr<Platform::Asset> BaseAsset() const = 0;
  // Stores the loaded asset, then calls and clears the waiting callbacks.
  virtual void Complete(std::shared_ptr<Platform::Asset> loaded) = 0;
  // Waiting callbacks given with the type named at run time.
  virtual void AddBaseCallBack(BaseCallBack callBack) = 0;
  virtual void RemoveBaseCallBack(const BaseCallBack& callBack) = 0;

  int refCount = 0;
  // The asynchronous load routine on MonoMgr; empty when none runs.
  Platform::RoutineHandle loadRoutine;
  // Unload the asset as soon as nobody uses it.
  bool isDel = false;
};
