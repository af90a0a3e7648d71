/*
 * Registers the reader that turns a JSON entry of a bundle into a texture with a tint. The reader
 * parses the entry, fetches and decodes the texture it names, then reads the optional colour. Any
 * failure gives null instead of a partly filled material.
 */
#include "Platform/Spine/SkeletonMaterial.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "Platform/Core/AssetTypeRegistry.h"
#include "Platform/Core/Log.h"

namespace Platform {

SkeletonMaterial::SkeletonMaterial(std::string name, std::shared_ptr<Texture> texture, Color color)
    : Asset(std::move(name)), texture_(std::move(texture)), color_(color) {}

void SkeletonMaterial::RegisterAssetType() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The lambda states its return type because it returns both nullptr and a shared pointer.
    AssetTypeRegistry::Register<SkeletonMaterial>(
        {"json"}, [](const AssetData& data) -> std::shared_ptr<SkeletonMaterial> {
          // Parses without exceptions; bad text gives a value that is not an object and is refused
          // below.
          const auto root = nlohmann::json::parse(data.bytes.begin(), data.bytes.end(), nullptr, false);
          if (!root.is_object() || !root.contains("texture") || !root["texture"].is_string()) {
            Log::Error("Skeleton material '" + data.name + "': not a material (a JSON object with \"texture\")");
            return nullptr;
          }
          const std::string entry = root["texture"].get<std::string>();
          // Without a `readEntry` function the texture counts as missing.
          const auto bytes = data.readEntry ? data.readEntry(entry) : std::nullopt;
          if (!bytes) {
            Log::Error("Skeleton material '" + data.name + "': the bundle has no texture " + entry);
            return nullptr;
          }
          std::shared_ptr<Texture> texture = Texture::Decode(entry, *bytes);
          if (!texture) return nullptr;
          Color color = Color::White();
          if (root.contains("color")) {
            const auto& c = root["color"];
            // The upper limit also keeps the loop below within the four floats of `v`.
            if (!c.is_array() || c.size() < 3 || c.size() > 4) {
              Log::Error("Skeleton material '" + data.name + "': \"color\" is not [r, g, b(, a)]");
              return nullptr;
            }
            // Starts as opaque white, so a colour of three numbers keeps alpha 1.
            float v[4] = {1, 1, 1, 1};
            for (size_t i = 0; i < c.size(); ++i) {
              if (!c[i].is_number()) {
                Log::Error("Skeleton material '" + data.name + "': \"color\" is not [r, g, b(, a)]");
                return nullptr;
              }
              v[i] = c[i].get<float>();
            }
            color = Color(v[0], v[1], v[2], v[3]);
          }
          return std::make_shared<SkeletonMaterial>(data.name, std::move(texture), color);
        });
  });
}

}  // namespace Platform
