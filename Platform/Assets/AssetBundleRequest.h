#pragma once
#include <memory>

#include "Platform/Core/Asset.h"
#include "Platform/Core/AsyncOperation.h"

namespace Platform {

// An asynchronous asset read. Once done, `asset` holds the asset, or null when the bundle holds
// no such asset of the type asked for.
struct AssetBundleRequest : AsyncOperation {
  std::shared_ptr<Asset> asset;
};

}  // namespace Platform
