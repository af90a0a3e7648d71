#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "Platform/Core/AssetType.h"
#include "Platform/Core/Routine.h"
#include "Scripts/Framework/Res/ResInfo.h"
#include "Scripts/Framework/Singleton/BaseManager.h"

// Loads the resources built into the program by path, keeps each one while it is referenced and
// counts the references. Entries are keyed by path + "_" + the asset type's name.
// Callbacks given with a type named at run time can be removed only through the same form.
class ResMgr : public BaseManager<ResMgr> {
 public:
  using BaseCallBack = ResInfoBase::BaseCallBack;

  // The asset, at once; loading the same path and type again gives the same asset and one
  // more reference.
  template <class T>
  std::shared_ptr<T> Load(const std::string& path) {
    return std::dynamic_pointer_cast<T>(LoadEntry(path, Platform::AssetType::Of<T>(), &MakeInfo<T>));
  }

  template <class T>
  void LoadAsync(const std::string& path, Callback<std::shared_ptr<T>> callBack) {
    const auto type = Platform::AssetType::Of<T>();
    auto [info, made] = FindOrAdd(path, type, &MakeInfo<T>);
    info->AddRefCount();
    if (!made && !info->loadRoutine) {
      if (callBack) callBack(std::dynamic_pointer_cast<T>(info->BaseAsset()));
      return;
    }
    if (callBack) {
      if (auto* typed = dynamic_cast<ResInfo<T>*>(info.get()))
        typed->callBack.push_back(std::move(callBack));
      else
        info->AddBaseCallBack(BaseCallBack::Bind(this, [callBack](std::shared_ptr<Platform::Asset> asset) {
          callBack(std::dynamic_pointer_cast<T>(std::move(asset)));
        }));
    }
    if (made) StartLoadRoutine(path, type, info);
  }
  void LoadAsync(const std::string& path, const Platform::AssetType& type, BaseCallBack callBack);

  template <class T>
  void UnloadAsset(const std::string& path, bool isDel = false, Callback<std::shared_ptr<T>> callBack = {},
                   bool isSub = true) {
    UnloadEntry(path, Platform::AssetType::Of<T>(), isDel, isSub, [&callBack](ResInfoBase& info) {
      if (!callBack) return;
      if (auto* typed = dynamic_cast<ResInfo<T>*>(&info)) typed->RemoveCallBack(callBack);
    });
  }
  void UnloadAsset(const std::string& path, const Platform::AssetType& type, bool isDel = false,
                   BaseCallBack callBack = {}, bool isSub = true);

  // Removes every entry nobody references and lets go of the unused built-in assets; the
  // callback runs once that is done, on a later frame.
  void UnloadUnusedAssets(std::function<void()> callBack);
  // Removes every entry, then as UnloadUnusedAssets.
  void ClearDic(std::function<void()> callBack);

  template <class T>
  int GetRefCount(const std::string& path) const {
    return GetRefCount(path, Platform::AssetType::Of<T>());
  }
  int GetRefCount(const std::string& path, const Platform::AssetType& type) const;

 private:
  friend class BaseManager<ResMgr>;
  ResMgr() = default;

  using MakeInfoFn = std::shared_ptr<ResInfoBase> (*)();
  template <class T>
  static std::shared_ptr<ResInfoBase> MakeInfo() {
    return std::make_shared<ResInfo<T>>();
  }

  static std::string Key(const std::string& path, const Platform::AssetType& type) { return path + "_" + type.name; }
  // The entry of path and type, and whether it was made now (with no reference yet).
  std::pair<std::shared_ptr<ResInfoBase>, bool> FindOrAdd(const std::string& path, const Platform::AssetType& type,
                                                          MakeInfoFn make);
  std::shared_ptr<Platform::Asset> LoadEntry(const std::string& path, const Platform::AssetType& type, MakeInfoFn make);
  void StartLoadRoutine(const std::string& path, const Platform::AssetType& type,
                        const std::shared_ptr<ResInfoBase>& info);
  Platform::Routine ReallyLoadAsync(std::string path, Platform::AssetType type, std::shared_ptr<ResInfoBase> info);
  void UnloadEntry(const std::string& path, const Platform::AssetType& type, bool isDel, bool isSub,
                   const std::function<void(ResInfoBase&)>& removeCallBack);
  void StopLoadRoutine(ResInfoBase& info);
  static Platform::Routine ReallyUnloadUnused(std::function<void()> callBack);

  std::map<std::string, std::shared_ptr<ResInfoBase>> resDic;
};
