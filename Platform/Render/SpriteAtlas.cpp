#include "Platform/Render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include "Platform/Core/Log.h"

namespace Platform {
namespace {

bool Number(const nlohmann::json& frame, const char* key, float& out, bool required) {
  const auto it = frame.find(key);
  if (it == frame.end()) return !required;
  if (!it->is_number()) return false;
  out = it->get<float>();
  return true;
}

}  // namespace

SpriteAtlas::SpriteAtlas(std::string name, std::shared_ptr<Texture> page)
    : Asset(std::move(name)), page_(std::move(page)) {}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(std::string name, std::string_view json,
                                                   const std::vector<unsigned char>& pngBytes) {
  std::shared_ptr<Texture> page = Texture::Decode(name, pngBytes);
  if (!page) return nullptr;
  return FromJson(std::move(name), json, std::move(page));
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(std::string name, std::string_view json,
                                                   std::shared_ptr<Texture> page) {
  if (!page) return nullptr;
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("frames") || !doc["frames"].is_object()) {
    Log::Error("Sprite atlas '" + name + "': the frame table is not an object with \"frames\"");
    return nullptr;
  }
  const auto width = doc.find("width");
  const auto height = doc.find("height");
  if (width != doc.end() && height != doc.end() && width->is_number() && height->is_number() &&
      (width->get<int>() != page->width() || height->get<int>() != page->height()))
    Log::Error("Sprite atlas '" + name + "': the table is for a " + std::to_string(width->get<int>()) + "x" +
               std::to_string(height->get<int>()) + " page, the page is " + std::to_string(page->width()) + "x" +
               std::to_string(page->height()));

  auto atlas = std::make_shared<SpriteAtlas>(std::move(name), page);
  for (const auto& [frameName, frame] : doc["frames"].items()) {
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    Sprite::Border border;
    bool good = frame.is_object() && Number(frame, "x", rect.x, true) && Number(frame, "y", rect.y, true) &&
                Number(frame, "w", rect.width, true) && Number(frame, "h", rect.height, true) &&
                Number(frame, "pivotX", pivot.x, false) && Number(frame, "pivotY", pivot.y, false);
    if (good && frame.contains("border")) {
      const auto& b = frame["border"];
      good = b.is_array() && b.size() == 4 && b[0].is_number() && b[1].is_number() && b[2].is_number() &&
             b[3].is_number();
      if (good) border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    }
    if (!good) {
      Log::Error("Sprite atlas '" + atlas->name() + "': frame '" + frameName + "' is malformed");
      continue;
    }
    if (auto sprite = Sprite::Create(frameName, page, rect, pivot, border))
      atlas->sprites_.emplace(frameName, std::move(sprite));
  }
  return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  const auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
  std::vector<std::string> names;
  names.reserve(sprites_.size());
  for (const auto& entry : sprites_) names.push_back(entry.first);
  return names;
}

}  // namespace Platform
