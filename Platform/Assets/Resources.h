#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Assets/ResourceRequest.h"
#include "Platform/Core/Asset.h"
#include "Platform/Core/AssetType.h"
#include "Platform/Core/AsyncOperation.h"

namespace Platform {

// Resources compiled into the program: each path ("UI/Canvas") has a factory, registered at
// start-up, that makes the asset the first time it is loaded. A loaded resource is kept, and
// every load of the path gives that same asset, until it is released. Main thread only.
class Resources {
 public:
  using Factory = std::function<std::shared_ptr<Asset>()>;

  // Registers (or replaces) the factory of `path`; it makes assets of `type`.
  static void Register(std::string path, AssetType type, Factory factory);
  template <class T, class F>
  static void Register(std::string path, F factory) {
    Register(std::move(path), AssetType::Of<T>(),
             [factory = std::move(factory)]() -> std::shared_ptr<Asset> { return factory(); });
  }
  static bool Exists(std::string_view path);

  // The resource of `path` if it is of `type` (AssetType::Any() takes whatever it is); null
  // otherwise, with an error logged for a path nothing was registered for.
  static std::shared_ptr<Asset> Load(std::string_view path, const AssetType& type = AssetType::Any());
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(Load(path, AssetType::Any()));
  }
  // The same, completing on the next frame.
  static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, const AssetType& type = AssetType::Any());

  // Lets go of a loaded resource: the next load makes a new one; its users keep theirs.
  static void UnloadAsset(const std::shared_ptr<Asset>& asset);
  // Lets go of every loaded resource nobody else holds; done on the next frame.
  static AsyncOperationPtr UnloadUnusedAssets();

  // Forgets every factory and loaded resource (tests).
  static void Clear();
};

}  // namespace Platform
