#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Asset.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Render/Texture.h"

namespace Platform {

// Named sprites on texture pages, read from a frame table:
//   {"frames": {"name": {"x","y","w","h","pivotX","pivotY","border":[l,b,r,t]?,"opaque":true?,
//                        "page":N?}, ...},
//    "width": W, "height": H}                                  one page, "<atlas name>.png"
//    or "pages": [{"file": "FruitAtlas.1.png", "width": W, "height": H}, ...]   several
// x and y are pixels from the top left of the page; the pivot is normalised from the bottom left;
// "opaque" says every pixel of the frame is at full alpha (it is drawn without blending).
// A one-page atlas reads its page when it is read. An atlas of several pages (a game shows one
// fruit theme of ten) reads a page at the first GetSprite of one of its sprites, and lets it go
// again once none of its sprites is in use. Either way a page's pixels are decoded only when they
// are first needed (drawn, uploaded, read): sprites, their rectangles and borders need none.
class SpriteAtlas : public Asset {
 public:
  // The bytes of a page's image by its file name; nothing when there is none.
  using PageReader = std::function<std::optional<std::vector<unsigned char>>(const std::string& file)>;

  // Null (and an error logged) when the table is not JSON of that shape or the page is no image;
  // frames that do not fit the page are left out, each with an error.
  static std::shared_ptr<SpriteAtlas> FromJson(std::string name, std::string_view json,
                                               const std::vector<unsigned char>& pngBytes);
  static std::shared_ptr<SpriteAtlas> FromJson(std::string name, std::string_view json, std::shared_ptr<Texture> page);
  // Either form of table; its pages come from `readPage` by entry name ("<name>.png" for a table
  // of one page; listed pages lie in the table's folder).
  static std::shared_ptr<SpriteAtlas> FromTable(std::string name, std::string_view json, PageReader readPage);

  explicit SpriteAtlas(std::string name);

  // The sprite of that name, or null (and an error logged when its page cannot be read).
  std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
  size_t spriteCount() const { return frames_.size(); }
  std::vector<std::string> SpriteNames() const;
  size_t pageCount() const { return pages_.size(); }
  // Whether a page is in memory now (its file's bytes at least), and whether its pixels are.
  bool pageHeld(size_t index) const;
  bool pageDecoded(size_t index) const;
  // The first page, or null while a page read on first use is not in memory.
  std::shared_ptr<Texture> texture() const;

 private:
  struct Page {
    std::string file;
    int width = 0;
    int height = 0;
    // Kept while the atlas lives (one page) or while one of its sprites does (pages read on use).
    std::shared_ptr<Texture> kept;
    std::weak_ptr<Texture> used;
  };
  struct Frame {
    Rect rect;
    Vector2 pivot;
    Sprite::Border border;
    size_t page = 0;
    bool opaque = false;
    // Made at the first GetSprite; kept like the page.
    std::shared_ptr<Sprite> kept;
    std::weak_ptr<Sprite> used;
  };

  static std::shared_ptr<SpriteAtlas> Parse(std::string name, std::string_view json, std::shared_ptr<Texture> page,
                                            PageReader readPage);
  // The page's texture, read now if it is not in memory; null when it cannot be read.
  std::shared_ptr<Texture> PageTexture(Page& page) const;

  PageReader readPage_;
  // Guards the pages and frames made on first use.
  mutable std::mutex mutex_;
  mutable std::vector<Page> pages_;
  mutable std::map<std::string, Frame, std::less<>> frames_;
};

}  // namespace Platform
