/*
 * Serves synchronous and asynchronous loads of a path and type from one shared entry in resDic. A
 * load adds a reference; the first asynchronous one starts a routine on MonoMgr, and later ones
 * only queue their callbacks. A filled loadRoutine means the load is still running, so it is
 * emptied before Complete runs the callbacks. An asset is unloaded once its count is 0 and isDel
 * is set, or its entry is dropped by the bulk clean-ups.
 */
#include "Scripts/Framework/Res/ResMgr.h"

#include <vector>

#include "Platform/Assets/Resources.h"
#include "Scripts/Framework/Mono/MonoMgr.h"

// `make` runs only for a new key, so the first load decides the entry's ResInfo type; later loads
// of another form must cope with it.
std::pair<std::shared_ptr<ResInfoBase>, bool> ResMgr::FindOrAdd(const std::string& path,
                                                                const Platform::AssetType& type, MakeInfoFn make) {
  const std::string key = Key(path, type);
  auto it = resDic.find(key);
  if (it != resDic.end()) return {it->second, false};
  auto info = make();
  resDic.emplace(key, info);
  return {info, true};
}

std::shared_ptr<Platform::Asset> ResMgr::LoadEntry(const std::string& path, const Platform::AssetType& type,
                                                   MakeInfoFn make) {
  auto [info, made] = FindOrAdd(path, type, make);
  info->AddRefCount();
  // An entry whose earlier load gave no asset also falls through and is read again.
  if (!made && info->BaseAsset()) return info->BaseAsset();
  // New, or still loading asynchronously: read it now and hand it to whoever waits.
  StopLoadRoutine(*info);
  info->Complete(Platform::Resources::Load(path, type));
  return info->BaseAsset();
}

void ResMgr::LoadAsync(const std::string& path, const Platform::AssetType& type, BaseCallBack callBack) {
  auto [info, made] = FindOrAdd(path, type, &MakeInfo<Platform::Asset>);
  info->AddRefCount();
  // The load has finished, so the callback runs within this call, with null if nothing was found.
  if (!made && !info->loadRoutine) {
    if (callBack) callBack(info->BaseAsset());
    return;
  }
  if (callBack) info->AddBaseCallBack(std::move(callBack));
  if (made) StartLoadRoutine(path, type, info);
}

void ResMgr::StartLoadRoutine(const std::string& path, const Platform::AssetType& type,
                              const std::shared_ptr<ResInfoBase>& info) {
  info->loadRoutine = MonoMgr::Instance()->StartCoroutine(ReallyLoadAsync(path, type, info));
}

Platform::Routine ResMgr::ReallyLoadAsync(std::string path, Platform::AssetType type,
                                          std::shared_ptr<ResInfoBase> info) {
  const auto request = Platform::Resources::LoadAsync(path, type);
  co_await Platform::WaitFor(request);
  auto it = resDic.find(Key(path, type));
  // Comparing the pointer also catches a key that was removed and added again, whose new entry has
  // its own load.
  if (it == resDic.end() || it->second != info) co_return;  // removed while it loaded
  info->loadRoutine = {};
  info->Complete(request->asset);
  // An unload during the load found no asset to release and only left isDel set. Load once, unload
  // with isDel: the count goes 1 to 0, and the asset is released here. Passing false for isSub
  // leaves the count as it is.
  if (info->isDel) UnloadAsset(path, type, true, {}, false);
}

void ResMgr::UnloadAsset(const std::string& path, const Platform::AssetType& type, bool isDel, BaseCallBack callBack,
                         bool isSub) {
  UnloadEntry(path, type, isDel, isSub, [&callBack](ResInfoBase& info) {
    if (callBack) info.RemoveBaseCallBack(callBack);
  });
}

void ResMgr::UnloadEntry(const std::string& path, const Platform::AssetType& type, bool isDel, bool isSub,
                         const std::function<void(ResInfoBase&)>& removeCallBack) {
  auto it = resDic.find(Key(path, type));
  if (it == resDic.end()) return;
  const std::shared_ptr<ResInfoBase> info = it->second;
  if (isSub) info->SubRefCount();
  // The latest call decides. With isDel false, an entry at count 0 keeps its asset for the next
  // load.
  info->isDel = isDel;
  if (const auto asset = info->BaseAsset(); asset && info->refCount == 0 && info->isDel) {
    // The local `asset` still holds the resource after the entry is gone, so it can be passed on
    // to be unloaded.
    resDic.erase(it);
    Platform::Resources::UnloadAsset(asset);
  } else if (info->loadRoutine) {
    removeCallBack(*info);
  }
}

void ResMgr::UnloadUnusedAssets(std::function<void()> callBack) {
  for (auto it = resDic.begin(); it != resDic.end();) {
    if (it->second->refCount == 0) {
      // Callbacks still waiting at a removed entry are not called.
      StopLoadRoutine(*it->second);
      it = resDic.erase(it);
    } else {
      ++it;
    }
  }
  MonoMgr::Instance()->StartCoroutine(ReallyUnloadUnused(std::move(callBack)));
}

void ResMgr::ClearDic(std::function<void()> callBack) {
  // Entries go whatever their count; a later unload of one finds no entry and does nothing.
  for (auto& [key, info] : resDic) StopLoadRoutine(*info);
  resDic.clear();
  MonoMgr::Instance()->StartCoroutine(ReallyUnloadUnused(std::move(callBack)));
}

Platform::Routine ResMgr::ReallyUnloadUnused(std::function<void()> callBack) {
  co_await Platform::WaitFor(Platform::Resources::UnloadUnusedAssets());
  if (callBack) callBack();
}

int ResMgr::GetRefCount(const std::string& path, const Platform::AssetType& type) const {
  auto it = resDic.find(Key(path, type));
  // 0 stands both for no entry and for an entry nobody references.
  return it == resDic.end() ? 0 : it->second->refCount;
}

void ResMgr::StopLoadRoutine(ResInfoBase& info) {
  if (!info.loadRoutine) return;
  MonoMgr::Instance()->StopCoroutine(info.loadRoutine);
  info.loadRoutine = {};
}
