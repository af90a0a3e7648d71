/*
 * Runs each asset request as a coroutine that walks the bundles it needs, dependencies before the
 * bundle itself, and then reads the asset. Requests meet in abDic and failedAB: a null value in
 * abDic makes them wait, a name in failedAB makes them give up. Dependency names and checksums
 * come from the manifest, so the main bundle is opened before the others.
 */
#include "Scripts/Framework/Res/ABMgr.h"

#include <vector>

#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"

std::string ABMgr::PathUrl() { return Platform::Application::streamingAssetsPath() + "/"; }

void ABMgr::LoadResAsync(const std::string& abName, const std::string& resName, const Platform::AssetType& type,
                         AssetCallBack callBack, bool isSync) {
  StartLoad(abName, resName, type, std::move(callBack), isSync);
}

void ABMgr::LoadResAsync(const std::string& abName, const std::string& resName, AssetCallBack callBack, bool isSync) {
  StartLoad(abName, resName, Platform::AssetType::Any(), std::move(callBack), isSync);
}

void ABMgr::StartLoad(const std::string& abName, const std::string& resName, const Platform::AssetType& type,
                      AssetCallBack callBack, bool isSync) {
  StartCoroutine(ReallyLoadResAsync(abName, resName, type, std::move(callBack), isSync));
}

Platform::Routine ABMgr::ReallyLoadResAsync(std::string abName, std::string resName, Platform::AssetType type,
                                            AssetCallBack callBack, bool isSync) {
  const std::string what = "the request for '" + resName + "' of bundle '" + abName + "'";
  if (!EnsureManifest(what)) co_return;
  std::vector<std::string> names = manifest->GetAllDependencies(abName);
  // The bundle itself goes last, so its dependencies are open before it and the loop ends with
  // `bundle` holding it: dependencies a and b of c give a, b, c.
  names.push_back(abName);

  std::shared_ptr<Platform::AssetBundle> bundle;
  for (const std::string& name : names) {
    for (;;) {
      // Checked again on each pass, as is the lookup in abDic, because a wait lets other routines
      // change both; a waiting request learns here that the opening failed.
      if (FailedBefore(name, what)) co_return;
      auto it = abDic.find(name);
      if (it == abDic.end()) {
        if (isSync) {
          if (!OpenNow(name)) co_return;
          break;
        }
        // Comes before the null entry is added: returning with that entry in place would leave
        // other requests waiting for an opening nobody runs.
        const auto checksum = ExpectedChecksum(name);
        if (!checksum) co_return;
        // Marks the bundle as being opened, so that other requests wait for this opening.
        abDic[name] = nullptr;
        const auto request = Platform::AssetBundle::LoadFromFileAsync(PathUrl() + name, checksum);
        co_await Platform::WaitFor(request);
        if (!request->assetBundle) {
          // No wait separates these two changes, so a waiting request finds the name in failedAB
          // and does not open the bundle again.
          abDic.erase(name);
          failedAB.insert(name);
          co_return;
        }
        abDic[name] = request->assetBundle;
        break;
      }
      if (it->second) break;
      // Another request is opening it.
      co_await Platform::NextFrame();
    }
    bundle = abDic[name];
  }

  if (isSync) {
    auto asset = bundle->LoadAsset(resName, type);
    if (callBack) callBack(std::move(asset));
    co_return;
  }
  const auto request = bundle->LoadAssetAsync(resName, type);
  co_await Platform::WaitFor(request);
  if (callBack) callBack(request->asset);
}

void ABMgr::LoadMainAB() {
  if (mainAB || failedAB.count(MainName)) return;
  mainAB = Platform::AssetBundle::LoadFromFile(PathUrl() + MainName);
  if (mainAB) {
    manifest = mainAB->LoadAsset<Platform::AssetBundleManifest>(Platform::AssetBundleManifest::kAssetName);
    if (!manifest) {
      Platform::Log::Error(std::string("The main bundle '") + MainName + "' holds no dependency manifest");
      // Keeps mainAB from staying set without a manifest, and lets the check below record the
      // failure.
      mainAB.reset();
    }
  }
  if (!mainAB) failedAB.insert(MainName);
}

void ABMgr::LoadDependencies(const std::string& abName) {
  if (!EnsureManifest("loading the dependencies of bundle '" + abName + "'")) return;
  for (const std::string& name : manifest->GetAllDependencies(abName)) {
    // Also true for a null entry, so a bundle still being opened is skipped, not waited for.
    if (abDic.count(name)) continue;
    if (FailedBefore(name, "loading the dependencies of bundle '" + abName + "'")) continue;
    OpenNow(name);
  }
}

// An unknown name ends without the callback, a bundle still being opened reports false and keeps
// its entry, and an open one is unloaded and reports true.
void ABMgr::UnLoadAB(const std::string& name, std::function<void(bool)> callBackResult) {
  auto it = abDic.find(name);
  if (it == abDic.end()) return;
  bool result = false;
  if (it->second) {
    it->second->Unload();
    abDic.erase(it);
    result = true;
  }
  if (callBackResult) callBackResult(result);
}

void ABMgr::ClearAB() {
  // Comes first so that no suspended request resumes on the cleared tables; the callbacks of those
  // requests are not called.
  StopAllCoroutines();
  Platform::AssetBundle::UnloadAllAssetBundles();
  abDic.clear();
  mainAB.reset();
  manifest.reset();
  failedAB.clear();
}

bool ABMgr::EnsureManifest(const std::string& what) {
  if (FailedBefore(MainName, what)) return false;
  LoadMainAB();
  return manifest != nullptr;
}

// Expects no entry for the name in abDic, which both callers check first, since the opened bundle
// replaces whatever is stored there.
bool ABMgr::OpenNow(const std::string& name) {
  const auto checksum = ExpectedChecksum(name);
  if (!checksum) return false;
  auto bundle = Platform::AssetBundle::LoadFromFile(PathUrl() + name, checksum);
  if (!bundle) {
    failedAB.insert(name);
    return false;
  }
  abDic[name] = std::move(bundle);
  return true;
}

bool ABMgr::FailedBefore(const std::string& name, const std::string& what) const {
  if (!failedAB.count(name)) return false;
  Platform::Log::Error("AssetBundle '" + name + "' could not be opened; " + what + " is dropped");
  return true;
}

std::optional<Platform::BundleChecksum> ABMgr::ExpectedChecksum(const std::string& name) {
  auto checksum = manifest ? manifest->GetChecksum(name) : std::nullopt;
  if (!checksum) {
    Platform::Log::Error("AssetBundle '" + name + "' is not in the manifest of '" + std::string(MainName) + "'");
    failedAB.insert(name);
  }
  return checksum;
}
