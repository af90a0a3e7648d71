/*
 * Turns a JSON frame table into named sprites on one or several texture pages. Parse fills pages_
 * first and then frames_, whose entries refer to pages by index. With a page passed in, sprites
 * are made at once and held strongly. With listed pages, GetSprite makes a sprite on demand and
 * PageTexture reads its page; the atlas then holds both only weakly, so the sprites in use keep
 * their page alive. One mutex guards these late changes.
 */
#include "Platform/Render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include "Platform/Core/Log.h"

namespace Platform {
namespace {

// Logs when a page is not the size its table gives (`file` names it where the atlas has several).
void CheckPageSize(const std::string& atlas, const std::string& file, int width, int height, const Texture& page) {
  if (page.width() == width && page.height() == height) return;
  Log::Error("Sprite atlas '" + atlas + "': the table is for a " + std::to_string(width) + "x" +
             std::to_string(height) + " page" + (file.empty() ? "" : " " + file) + ", the page is " +
             std::to_string(page.width()) + "x" + std::to_string(page.height()));
}

// Returns whether the field is acceptable, not whether it was present. A missing optional field
// leaves `out` untouched, so the caller's default stands; a value of the wrong type fails even
// when optional.
bool Number(const nlohmann::json& frame, const char* key, float& out, bool required) {
  const auto it = frame.find(key);
  if (it == frame.end()) return !required;
  if (!it->is_number()) return false;
  out = it->get<float>();
  return true;
}

}  // namespace

SpriteAtlas::SpriteAtlas(std::string name) : Asset(std::move(name)) {}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(std::string name, std::string_view json,
                                                   const std::vector<unsigned char>& pngBytes) {
  // The name is copied here because it is moved into the call below.
  std::shared_ptr<Texture> page = Texture::FromEncoded(name, pngBytes);
  if (!page) return nullptr;
  return FromJson(std::move(name), json, std::move(page));
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(std::string name, std::string_view json,
                                                   std::shared_ptr<Texture> page) {
  if (!page) return nullptr;
  return Parse(std::move(name), json, std::move(page), nullptr);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromTable(std::string name, std::string_view json, PageReader readPage) {
  if (!readPage) return nullptr;
  // Cheaper than parsing twice: a table of several pages names them.
  if (json.find("\"pages\"") != std::string_view::npos)
    return Parse(std::move(name), json, nullptr, std::move(readPage));
  // A table without listed pages has its single page read right away, under the atlas name plus
  // ".png".
  auto bytes = readPage(name + ".png");
  if (!bytes) {
    Log::Error("Sprite atlas '" + name + "' has no page " + name + ".png");
    return nullptr;
  }
  std::shared_ptr<Texture> page = Texture::FromEncoded(name, std::move(*bytes));
  if (!page) return nullptr;
  return FromJson(std::move(name), json, std::move(page));
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string name, std::string_view json, std::shared_ptr<Texture> page,
                                                PageReader readPage) {
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next line
  // tests before looking for any key.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("frames") || !doc["frames"].is_object()) {
    Log::Error("Sprite atlas '" + name + "': the frame table is not an object with \"frames\"");
    return nullptr;
  }
  auto atlas = std::make_shared<SpriteAtlas>(std::move(name));
  if (page) {
    const auto width = doc.find("width");
    const auto height = doc.find("height");
    if (width != doc.end() && height != doc.end() && width->is_number() && height->is_number())
      CheckPageSize(atlas->name(), "", width->get<int>(), height->get<int>(), *page);
    // Records the page's real size, not the table's; a mismatch above is only logged. The strong
    // pointer goes into `kept`, so this page lives as long as the atlas.
    atlas->pages_.push_back({page->name(), page->width(), page->height(), page, {}});
  } else {
    const auto pages = doc.find("pages");
    if (pages == doc.end() || !pages->is_array() || pages->empty()) {
      Log::Error("Sprite atlas '" + atlas->name() + "': \"pages\" is not a list of pages");
      return nullptr;
    }
    // Pages lie beside their table.
    const std::string folder = atlas->name().substr(0, atlas->name().rfind('/') + 1);
    // Each file name gets the atlas's folder in front: for an atlas "ui/fruit" the last slash is
    // at 2, so the prefix is "ui/". Without a slash, npos + 1 wraps to 0 and the prefix is empty.
    // One bad entry rejects the whole atlas, since frames refer to pages by position.
    for (const auto& entry : *pages) {
      if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string() || !entry.contains("width") ||
          !entry["width"].is_number_integer() || !entry.contains("height") || !entry["height"].is_number_integer()) {
        Log::Error("Sprite atlas '" + atlas->name() + "': a page is not {\"file\", \"width\", \"height\"}");
        return nullptr;
      }
      atlas->pages_.push_back(
          {folder + entry["file"].get<std::string>(), entry["width"].get<int>(), entry["height"].get<int>(), {}, {}});
    }
    atlas->readPage_ = std::move(readPage);
  }

  for (const auto& [frameName, frame] : doc["frames"].items()) {
    Frame parsed;
    // Defaults for optional fields: a centred pivot and page 0, which is also the only valid index
    // in a one-page atlas.
    parsed.pivot = {0.5f, 0.5f};
    float pageIndex = 0;
    bool good = frame.is_object() && Number(frame, "x", parsed.rect.x, true) &&
                Number(frame, "y", parsed.rect.y, true) && Number(frame, "w", parsed.rect.width, true) &&
                Number(frame, "h", parsed.rect.height, true) && Number(frame, "pivotX", parsed.pivot.x, false) &&
                Number(frame, "pivotY", parsed.pivot.y, false) && Number(frame, "page", pageIndex, false);
    if (good && frame.contains("border")) {
      const auto& b = frame["border"];
      good =
          b.is_array() && b.size() == 4 && b[0].is_number() && b[1].is_number() && b[2].is_number() && b[3].is_number();
      // The array order is left, bottom, right, top, matching the field order of SpriteBorder.
      if (good) parsed.border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    }
    if (good && frame.contains("opaque")) {
      good = frame["opaque"].is_boolean();
      if (good) parsed.opaque = frame["opaque"].get<bool>();
    }
    // The range is checked before the cast to size_t, so a negative index never reaches it. A
    // fraction is cut off: 1.5 means page 1, provided there are at least two pages.
    good = good && pageIndex >= 0 && pageIndex < static_cast<float>(atlas->pages_.size());
    if (!good) {
      Log::Error("Sprite atlas '" + atlas->name() + "': frame '" + frameName + "' is malformed");
      // Only this frame is dropped; the rest of the table still loads.
      continue;
    }
    parsed.page = static_cast<size_t>(pageIndex);
    if (page) {
      // One page: every sprite made now, checked against the page it lies on.
      parsed.kept = Sprite::Create(frameName, page, parsed.rect, parsed.pivot, parsed.border);
      // Create has already logged the reason.
      if (!parsed.kept) continue;
      parsed.kept->SetOpaque(parsed.opaque);
    } else {
      // The page has not been read yet, so the frame is tested against the size the table gives.
      // Sprite::Create tests it again, against the real texture, when the sprite is first asked
      // for.
      const Page& on = atlas->pages_[parsed.page];
      const Rect& r = parsed.rect;
      if (r.empty() || r.x < 0 || r.y < 0 || r.xMax() > static_cast<float>(on.width) ||
          r.yMax() > static_cast<float>(on.height)) {
        Log::Error("Sprite '" + frameName + "' lies outside its page '" + on.file + "'");
        continue;
      }
    }
    atlas->frames_.emplace(frameName, std::move(parsed));
  }
  return atlas;
}

// Call with mutex_ held, as it may change page.used. Tries the strong pointer, then a page still
// in use, and only then reads the file.
std::shared_ptr<Texture> SpriteAtlas::PageTexture(Page& page) const {
  if (page.kept) return page.kept;
  if (auto texture = page.used.lock()) return texture;
  auto bytes = readPage_ ? readPage_(page.file) : std::nullopt;
  if (!bytes) {
    Log::Error("Sprite atlas '" + name() + "': its page " + page.file + " cannot be read");
    return nullptr;
  }
  std::shared_ptr<Texture> texture = Texture::FromEncoded(page.file, std::move(*bytes));
  if (!texture) return nullptr;
  CheckPageSize(name(), page.file, page.width, page.height, *texture);
  // Only a weak reference stays here; the returned pointer keeps the texture alive until a sprite
  // takes it over.
  page.used = texture;
  return texture;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  // Held through the page read too, so two threads asking for the same sprite get one object and
  // the page is read once. The page reader must therefore not call back into this atlas's locking
  // methods, because the mutex is not recursive.
  std::lock_guard lock(mutex_);
  const auto it = frames_.find(name);
  if (it == frames_.end()) return nullptr;
  Frame& frame = it->second;
  if (frame.kept) return frame.kept;
  if (auto sprite = frame.used.lock()) return sprite;
  std::shared_ptr<Texture> texture = PageTexture(pages_[frame.page]);
  if (!texture) return nullptr;
  auto sprite = Sprite::Create(it->first, std::move(texture), frame.rect, frame.pivot, frame.border);
  if (!sprite) return nullptr;
  sprite->SetOpaque(frame.opaque);
  // While someone holds the sprite, later calls return the same object; after the last holder lets
  // go, the next call makes a new one.
  frame.used = sprite;
  return sprite;
}

// Takes no lock because the set of names is fixed once Parse returns; GetSprite changes only what
// the entries hold. Names come out in the map's sorted order.
std::vector<std::string> SpriteAtlas::SpriteNames() const {
  std::vector<std::string> names;
  names.reserve(frames_.size());
  for (const auto& entry : frames_) names.push_back(entry.first);
  return names;
}

bool SpriteAtlas::pageHeld(size_t index) const {
  std::lock_guard lock(mutex_);
  // An index past the end counts as not held.
  return index < pages_.size() && (pages_[index].kept || !pages_[index].used.expired());
}

bool SpriteAtlas::pageDecoded(size_t index) const {
  std::lock_guard lock(mutex_);
  if (index >= pages_.size()) return false;
  // The local pointer keeps a weakly held page alive while it is queried.
  const std::shared_ptr<Texture> texture = pages_[index].kept ? pages_[index].kept : pages_[index].used.lock();
  return texture && texture->pixelsInMemory();
}

std::shared_ptr<Texture> SpriteAtlas::texture() const {
  std::lock_guard lock(mutex_);
  // An atlas built directly through the constructor has no pages.
  if (pages_.empty()) return nullptr;
  return pages_.front().kept ? pages_.front().kept : pages_.front().used.lock();
}

}  // namespace Platform
