/*
 * Maps asset types and file extensions to the decoders that build assets from bundle bytes.
 * Register files one shared decoder under its type and its extensions; Find gives null for an
 * unknown type, while ForExtension falls back to the raw decoder. The text and raw decoders are
 * added when the registry is first used, so lookups work before any Register call. A returned
 * decoder stays usable after another replaces it, because the caller shares ownership.
 */
#include "Platform/Core/AssetTypeRegistry.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <shared_mutex>

#include "Platform/Core/RawAsset.h"
#include "Platform/Core/TextAsset.h"

namespace Platform {
namespace {

struct Registry {
  // Registrations happen at start-up on the main thread; the worker thread looks types up.
  std::shared_mutex mutex;
  std::map<std::type_index, std::shared_ptr<const AssetTypeRegistry::Decoder>> byType;
  // The transparent comparison lets find take a string_view without building a string.
  std::map<std::string, std::shared_ptr<const AssetTypeRegistry::Decoder>, std::less<>> byExtension;
  std::shared_ptr<const AssetTypeRegistry::Decoder> raw;

  void Add(AssetTypeRegistry::Decoder decoder, bool defaultForExtensions) {
    auto shared = std::make_shared<const AssetTypeRegistry::Decoder>(std::move(decoder));
    std::unique_lock lock(mutex);
    byType[shared->type.index] = shared;
    for (const std::string& extension : shared->extensions) {
      auto& slot = byExtension[extension];
      // The first decoder keeps an extension unless a later one asks to be the default. One
      // listing "json" without the flag is still found by type, but "json" stays with TextAsset.
      if (!slot || defaultForExtensions) slot = shared;
    }
  }
};

std::string Text(const AssetData& data) { return std::string(data.bytes.begin(), data.bytes.end()); }

Registry& TheRegistry() {
  // Never deleted, so a lookup during program exit still finds it.
  static Registry* registry = [] {
    auto* made = new Registry();
    made->Add({AssetType::Of<TextAsset>(),
               {"txt", "json", "xml", "csv"},
               [](const AssetData& data) { return std::make_shared<TextAsset>(data.name, Text(data)); },
               true},
              true);
    made->Add({AssetType::Of<RawAsset>(),
               {},
               [](const AssetData& data) { return std::make_shared<RawAsset>(data.name, data.extension, data.bytes); },
               true},
              false);
    // Needs the RawAsset entry added just above; at() would throw without it.
    made->raw = made->byType.at(typeid(RawAsset));
    return made;
  }();
  return *registry;
}

}  // namespace

bool AssetTypeRegistry::Decoder::Accepts(std::string_view extension) const {
  // An empty list accepts everything. Otherwise the match is exact, so "JSON" does not match
  // "json".
  return extensions.empty() || std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

void AssetTypeRegistry::Register(Decoder decoder, bool defaultForExtensions) {
  TheRegistry().Add(std::move(decoder), defaultForExtensions);
}

std::shared_ptr<const AssetTypeRegistry::Decoder> AssetTypeRegistry::Find(std::type_index type) {
  Registry& registry = TheRegistry();
  std::shared_lock lock(registry.mutex);
  auto it = registry.byType.find(type);
  return it == registry.byType.end() ? nullptr : it->second;
}

std::shared_ptr<const AssetTypeRegistry::Decoder> AssetTypeRegistry::ForExtension(std::string_view extension) {
  Registry& registry = TheRegistry();
  std::shared_lock lock(registry.mutex);
  auto it = registry.byExtension.find(extension);
  return it == registry.byExtension.end() ? registry.raw : it->second;
}

}  // namespace Platform
