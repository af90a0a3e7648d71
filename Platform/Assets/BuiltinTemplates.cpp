/*
 * Ties the generated table of embedded template texts to the resource lookup: each path not yet
 * taken gets a loader that parses its JSON when run, and the same table supplies the list of
 * paths.
 */
#include "Platform/Assets/BuiltinTemplates.h"

#include "Platform/Assets/BuiltinTemplateSources.h"
#include "Platform/Assets/GameObjectTemplate.h"
#include "Platform/Assets/Resources.h"

namespace Platform {

void RegisterBuiltinTemplates() {
  GameObjectTemplate::RegisterAssetType();
  for (size_t i = 0; i < kBuiltinTemplateSourceCount; ++i) {
    // Copied so that the loader can capture it by value and does not depend on `i`.
    const BuiltinTemplateSource source = kBuiltinTemplateSources[i];
    // A second call leaves the templates already loaded in place.
    if (Resources::Exists(source.path)) continue;
    Resources::Register<GameObjectTemplate>(
        source.path, [source] { return GameObjectTemplate::FromJson(source.path, source.json); });
  }
}

std::vector<std::string> BuiltinTemplatePaths() {
  std::vector<std::string> paths;
  for (size_t i = 0; i < kBuiltinTemplateSourceCount; ++i) paths.emplace_back(kBuiltinTemplateSources[i].path);
  return paths;
}

}  // namespace Platform
