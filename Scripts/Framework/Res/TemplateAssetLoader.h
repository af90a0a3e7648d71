#pragma once
#include <map>
#include <memory>
#include <string>

#include "Platform/Assets/TemplateAssetRef.h"
#include "Platform/Core/Asset.h"
#include "Platform/Core/AssetType.h"
#include "Platform/Render/SpriteAtlas.h"

// Gives instantiated templates the sprites and assets they name, from the bundles through
// ABMgr: an atlas sprite from the atlas (read once and kept for the run, as its bundle is), a
// bundle asset read as the field's type. Reads are synchronous, so the bundle must be open or
// openable at once; a template's bundle lists the bundles its assets live in among its
// dependencies, which ABMgr opens before it delivers the template.
class TemplateAssetLoader {
 public:
  // Makes this the resolver of Platform::TemplateAssets. Call once at start-up.
  static void Install();

  // The asset `ref` names, or null (ABMgr logs why a bundle could not be opened).
  static std::shared_ptr<Platform::Asset> Load(const Platform::TemplateAssetRef& ref, const Platform::AssetType& type);

 private:
  // Atlases read so far, by bundle and name.
  static std::map<std::string, std::shared_ptr<Platform::SpriteAtlas>>& Atlases();
};
