#pragma once
#include <memory>

#include "Platform/Core/AsyncOperation.h"

namespace Platform {

class AssetBundle;

// An asynchronous bundle open. Once done, `assetBundle` holds the bundle, or null when it could
// not be opened (the reason is in the log).
struct AssetBundleCreateRequest : AsyncOperation {
  std::shared_ptr<AssetBundle> assetBundle;
};

}  // namespace Platform
