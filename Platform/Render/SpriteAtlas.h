#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Assets/Asset.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Render/Texture.h"

namespace Platform {

// One texture page and the named sprites in it, read from the page (PNG) and its frame table:
//   {"frames": {"name": {"x","y","w","h","pivotX","pivotY","border":[l,b,r,t]?}, ...},
//    "width": W, "height": H}
// x and y are pixels from the top left of the page; the pivot is normalised from the bottom left.
class SpriteAtlas : public Asset {
 public:
  // Null (and an error logged) when the table is not JSON of that shape or the page does not
  // decode; frames that do not fit the page are left out, each with an error.
  static std::shared_ptr<SpriteAtlas> FromJson(std::string name, std::string_view json,
                                               const std::vector<unsigned char>& pngBytes);
  static std::shared_ptr<SpriteAtlas> FromJson(std::string name, std::string_view json,
                                               std::shared_ptr<Texture> page);

  SpriteAtlas(std::string name, std::shared_ptr<Texture> page);

  // The sprite of that name, or null.
  std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
  size_t spriteCount() const { return sprites_.size(); }
  std::vector<std::string> SpriteNames() const;
  const std::shared_ptr<Texture>& texture() const { return page_; }

 private:
  std::shared_ptr<Texture> page_;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace Platform
