/*
 * Resolves the asset references of templates through synchronous ABMgr requests. Atlas sprites go
 * through a table of atlases; other assets are requested from ABMgr each time.
 */
#include "Scripts/Framework/Res/TemplateAssetLoader.h"

#include "Platform/Assets/TemplateAssets.h"
#include "Scripts/Framework/Res/ABMgr.h"

void TemplateAssetLoader::Install() { Platform::TemplateAssets::SetResolver(&TemplateAssetLoader::Load); }

std::map<std::string, std::shared_ptr<Platform::SpriteAtlas>>& TemplateAssetLoader::Atlases() {
  static std::map<std::string, std::shared_ptr<Platform::SpriteAtlas>> atlases;
  return atlases;
}

std::shared_ptr<Platform::Asset> TemplateAssetLoader::Load(const Platform::TemplateAssetRef& ref,
                                                           const Platform::AssetType& type) {
  if (ref.isAtlasSprite()) {
    // References into a std::map stay valid while other entries are added, so the callback can
    // fill this slot even on a later frame. A slot left null is requested again next time.
    std::shared_ptr<Platform::SpriteAtlas>& atlas = Atlases()[ref.bundle + "/" + ref.asset];
    if (!atlas)
      ABMgr::Instance()->LoadResAsync<Platform::SpriteAtlas>(
          ref.bundle, ref.asset, [&atlas](std::shared_ptr<Platform::SpriteAtlas> read) { atlas = std::move(read); },
          true);
    return atlas ? atlas->GetSprite(ref.sprite) : nullptr;
  }
  // Shared with the callback, which comes later when the bundle is still being opened.
  auto asset = std::make_shared<std::shared_ptr<Platform::Asset>>();
  ABMgr::Instance()->LoadResAsync(
      ref.bundle, ref.asset, type, [asset](std::shared_ptr<Platform::Asset> read) { *asset = std::move(read); }, true);
  // Still null if the callback has not run by now.
  return *asset;
}
