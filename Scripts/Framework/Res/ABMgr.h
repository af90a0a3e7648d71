#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "Platform/Assets/AssetBundle.h"
#include "Platform/Assets/AssetBundleManifest.h"
#include "Platform/Core/Asset.h"
#include "Platform/Core/AssetType.h"
#include "Platform/Core/Routine.h"
#include "Scripts/Framework/Singleton/SingletonAutoMono.h"

// Loads assets from the bundles in the folder of raw files. A request names a bundle and an
// asset; the bundle and every bundle it depends on are opened once and stay open, requests for
// a bundle that is being opened wait for that one opening, and the asset goes to the callback,
// within the call (isSync, when nothing has to be waited for) or on a later frame.
// A bundle that cannot be opened (missing, damaged) stays failed for the run: its requests end
// without their callbacks and each logs an error. ClearAB forgets that, too.
class ABMgr : public SingletonAutoMono<ABMgr> {
 public:
  using AssetCallBack = std::function<void(std::shared_ptr<Platform::Asset>)>;

  // The folder of raw files, with a trailing "/".
  static std::string PathUrl();
  static constexpr const char* MainName = "Android";

  template <class T>
  void LoadResAsync(const std::string& abName, const std::string& resName,
                    std::function<void(std::shared_ptr<T>)> callBack, bool isSync = false) {
    StartLoad(
        abName, resName, Platform::AssetType::Of<T>(),
        [callBack = std::move(callBack)](std::shared_ptr<Platform::Asset> asset) {
          if (callBack) callBack(std::dynamic_pointer_cast<T>(asset));
        },
        isSync);
  }
  void LoadResAsync(const std::string& abName, const std::string& resName, const Platform::AssetType& type,
                    AssetCallBack callBack, bool isSync = false);
  // Reads the asset by name alone.
  void LoadResAsync(const std::string& abName, const std::string& resName, AssetCallBack callBack, bool isSync = false);

  void LoadMainAB();
  void LoadDependencies(const std::string& abName);
  void UnLoadAB(const std::string& name, std::function<void(bool)> callBackResult = nullptr);
  void ClearAB();

 private:
  void StartLoad(const std::string& abName, const std::string& resName, const Platform::AssetType& type,
                 AssetCallBack callBack, bool isSync);
  Platform::Routine ReallyLoadResAsync(std::string abName, std::string resName, Platform::AssetType type,
                                       AssetCallBack callBack, bool isSync);
  // LoadMainAB; false when there is no manifest (logged once for `what`).
  bool EnsureManifest(const std::string& what);
  // Opens a bundle synchronously and adds it; false when it cannot be opened.
  bool OpenNow(const std::string& name);
  // Whether `name` failed to open earlier in the run; if so, logs that `what` is dropped.
  bool FailedBefore(const std::string& name, const std::string& what) const;
  // The manifest's checksum of a bundle; nothing (the bundle marked failed, an error logged)
  // for a bundle the manifest does not list.
  std::optional<Platform::BundleChecksum> ExpectedChecksum(const std::string& name);

  // The main bundle, holding the manifest; null until loaded.
  std::shared_ptr<Platform::AssetBundle> mainAB;
  std::shared_ptr<Platform::AssetBundleManifest> manifest;
  // Open bundles by name; an entry whose value is null is being opened by an asynchronous request.
  std::map<std::string, std::shared_ptr<Platform::AssetBundle>> abDic;
  // Bundles that could not be opened this run (MainName for the main bundle or its manifest).
  std::set<std::string> failedAB;
};
