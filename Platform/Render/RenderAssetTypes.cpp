/*
 * Registers one decoder lambda for each of three asset types, once per process: a later call to
 * Register returns without registering again, and a concurrent one waits until the first is done.
 */
#include "Platform/Render/RenderAssetTypes.h"

#include <mutex>

#include "Platform/Core/AssetTypeRegistry.h"
#include "Platform/Core/Log.h"
#include "Platform/Render/Font.h"
#include "Platform/Render/SpriteAtlas.h"
#include "Platform/Render/Texture.h"

namespace Platform {

void RenderAssetTypes::Register() {
  static std::once_flag once;
  std::call_once(once, [] {
    AssetTypeRegistry::Register<Texture>({"png", "jpg"},
                                         [](const AssetData& data) { return Texture::Decode(data.name, data.bytes); },
                                         {.defaultForExtensions = true});
    AssetTypeRegistry::Register<SpriteAtlas>({"json"}, [](const AssetData& data) -> std::shared_ptr<SpriteAtlas> {
      const std::string json(data.bytes.begin(), data.bytes.end());
      // The frame table alone cannot make an atlas: its page is fetched through readEntry, so
      // without that reader the load is logged and ends in null.
      if (!data.readEntry) {
        Log::Error("Sprite atlas '" + data.name + "' has no page " + data.name + ".png");
        return nullptr;
      }
      return SpriteAtlas::FromTable(data.name, json, data.readEntry);
    });
    AssetTypeRegistry::Register<Font>({"ttf"},
                                      [](const AssetData& data) { return Font::FromBytes(data.name, data.bytes); },
                                      {.defaultForExtensions = true, .threadSafe = false});
  });
}

}  // namespace Platform
