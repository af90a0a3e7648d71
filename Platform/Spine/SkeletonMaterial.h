#pragma once
#include <memory>
#include <string>

#include "Platform/Core/Asset.h"
#include "Platform/Render/Color.h"
#include "Platform/Render/Texture.h"

namespace Platform {

// What a skeleton's parts are cut from: a texture of the same bundle and a tint. Read from JSON,
//   {"texture": "hero.png", "color": [1, 1, 1, 1]}
// where "texture" names a PNG entry of the bundle the material is read from.
class SkeletonMaterial : public Asset {
 public:
  SkeletonMaterial(std::string name, std::shared_ptr<Texture> texture, Color color);

  // Bundles read ".json" entries as skeleton materials when asked for this type (the texture
  // entry is read with it). Later calls do nothing.
  static void RegisterAssetType();

  const std::shared_ptr<Texture>& mainTexture() const { return texture_; }
  const Color& color() const { return color_; }

 private:
  std::shared_ptr<Texture> texture_;
  Color color_;
};

}  // namespace Platform
