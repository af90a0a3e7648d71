#pragma once
#include <memory>

#include "Platform/Core/Asset.h"
#include "Platform/Core/AsyncOperation.h"

namespace Platform {

// An asynchronous built-in resource load. Once done, `asset` holds the resource, or null when
// there is none of that path and type.
struct ResourceRequest : AsyncOperation {
  std::shared_ptr<Asset> asset;
};

}  // namespace Platform
