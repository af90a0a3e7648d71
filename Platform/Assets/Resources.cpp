/*
 * Keeps one table from path to factory and cached asset, which all the functions here work on.
 * Load fills the cache on demand; the unloading functions only drop the table's own reference, so
 * assets still in use live on. The asynchronous calls put their work in AtEndOfFrame and see the
 * table as it is when that work runs.
 */
#include "Platform/Assets/Resources.h"

#include <map>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"

namespace Platform {
namespace {

struct Resource {
  AssetType type;
  Resources::Factory factory;
  // The loaded asset, kept until released.
  std::shared_ptr<Asset> loaded;
};

std::map<std::string, Resource, std::less<>>& Table() {
  static std::map<std::string, Resource, std::less<>> table;
  return table;
}

// Runs `work` at the end of this frame, so that whoever waits on its result resumes on the
// next; without an engine there are no frames and it runs at once.
void AtEndOfFrame(std::function<void()> work) {
  if (Engine::Exists())
    Engine::Current().PostToMainThread(std::move(work));
  else
    work();
}

}  // namespace

void Resources::Register(std::string path, AssetType type, Factory factory) {
  // Replacing an entry also drops its cached asset, so the next load runs the new factory.
  Table()[std::move(path)] = Resource{std::move(type), std::move(factory), nullptr};
}

bool Resources::Exists(std::string_view path) { return Table().find(path) != Table().end(); }

std::shared_ptr<Asset> Resources::Load(std::string_view path, const AssetType& type) {
  auto it = Table().find(path);
  if (it == Table().end()) {
    Log::Error("No built-in resource '" + std::string(path) + "'");
    return nullptr;
  }
  Resource& resource = it->second;
  // A wrong type is turned down before the factory runs, and without a log line.
  if (!type.IsAny() && !(type == resource.type)) return nullptr;
  // A factory that returns null leaves the cache empty, so the next load calls it again.
  if (!resource.loaded && resource.factory) resource.loaded = resource.factory();
  return resource.loaded;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path, const AssetType& type) {
  auto request = std::make_shared<ResourceRequest>();
  // The path is copied because the caller's string_view may no longer be valid when the work runs.
  AtEndOfFrame([request, path = std::string(path), type] {
    request->asset = Load(path, type);
    request->Finish();
  });
  return request;
}

void Resources::UnloadAsset(const std::shared_ptr<Asset>& asset) {
  if (!asset) return;
  for (auto& [path, resource] : Table())
    if (resource.loaded == asset) resource.loaded.reset();
}

AsyncOperationPtr Resources::UnloadUnusedAssets() {
  auto operation = std::make_shared<AsyncOperation>();
  AtEndOfFrame([operation] {
    for (auto& [path, resource] : Table())
      if (resource.loaded && resource.loaded.use_count() == 1) resource.loaded.reset();
    operation->Finish();
  });
  return operation;
}

void Resources::Clear() { Table().clear(); }

}  // namespace Platform
