#pragma once
#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "Scripts/Framework/Res/ResInfoBase.h"

// A ResMgr entry for assets of type T, with the callbacks waiting for its asynchronous load.
template <class T>
class ResInfo : public ResInfoBase {
 public:
  using TypedCallBack = Callback<std::shared_ptr<T>>;

  std::shared_ptr<Platform::Asset> BaseAsset() const override { return asset; }

  void Complete(std::shared_ptr<Platform::Asset> loaded) override {
    asset = std::dynamic_pointer_cast<T>(std::move(loaded));
    // A callback may load or unload again; it sees an entry that is already complete.
    auto waiting = std::move(callBack);
    auto waitingBase = std::move(baseCallBack);
    callBack.clear();
    baseCallBack.clear();
    const std::shared_ptr<T> delivered = asset;
    for (const auto& call : waiting) call(delivered);
    for (const auto& call : waitingBase) call(delivered);
  }

  void AddBaseCallBack(BaseCallBack call) override {
    if constexpr (std::is_same_v<T, Platform::Asset>)
      callBack.push_back(std::move(call));
    else
      baseCallBack.push_back(std::move(call));
  }

  void RemoveBaseCallBack(const BaseCallBack& call) override {
    if constexpr (std::is_same_v<T, Platform::Asset>)
      RemoveFrom(callBack, call);
    else
      RemoveFrom(baseCallBack, call);
  }

  void RemoveCallBack(const TypedCallBack& call) { RemoveFrom(callBack, call); }

  // The loaded asset; null while an asynchronous load runs.
  std::shared_ptr<T> asset;
  // Callbacks waiting for the asynchronous load, in the order they came.
  std::vector<TypedCallBack> callBack;

 private:
  template <class List, class Item>
  static void RemoveFrom(List& list, const Item& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
  }

  // Callbacks that named the type at run time (kept apart so they can be removed again).
  std::vector<BaseCallBack> baseCallBack;
};
