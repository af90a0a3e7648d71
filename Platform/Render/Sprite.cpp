/*
 * Builds sprites as checked rectangles of a shared texture and turns those rectangles into texture
 * coordinates. Create does the checking and FromTexture goes through it; the constructor itself
 * only replaces an unusable scale.
 */
#include "Platform/Render/Sprite.h"

#include "Platform/Core/Log.h"

namespace Platform {

// Does not check the texture or rectangle; the coordinate getters dereference texture_, so it must
// not be null. A pixelsPerUnit of zero or less becomes 100.
Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, Border border,
               float pixelsPerUnit)
    : Asset(std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      border_(border),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100) {}

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       Border border, float pixelsPerUnit) {
  if (!texture) {
    Log::Error("Sprite '" + name + "' has no texture");
    return nullptr;
  }
  if (rect.empty() || rect.x < 0 || rect.y < 0 || rect.xMax() > static_cast<float>(texture->width()) ||
      rect.yMax() > static_cast<float>(texture->height())) {
    Log::Error("Sprite '" + name + "' lies outside its texture '" + texture->name() + "'");
    return nullptr;
  }
  // A bad border costs only the border, not the sprite. Opposite edges may meet exactly: for a
  // width of 10, 6 + 4 is kept and 6 + 5 is dropped.
  if (border.left < 0 || border.bottom < 0 || border.right < 0 || border.top < 0 ||
      border.left + border.right > rect.width || border.bottom + border.top > rect.height) {
    Log::Error("Sprite '" + name + "' has a border larger than itself; drawn without it");
    border = {};
  }
  return std::make_shared<Sprite>(std::move(name), std::move(texture), rect, pivot, border, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, Vector2 pivot) {
  if (!texture) return nullptr;
  const Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  // Copied before the texture pointer is moved into the call below.
  std::string name = texture->name();
  return Create(std::move(name), std::move(texture), whole, pivot);
}

// With x = 64 and a width of 32 in a texture 256 wide, u runs from 0.25 to 0.375.
float Sprite::uMin() const { return rect_.x / static_cast<float>(texture_->width()); }
float Sprite::uMax() const { return rect_.xMax() / static_cast<float>(texture_->width()); }
float Sprite::vTop() const { return rect_.y / static_cast<float>(texture_->height()); }
float Sprite::vBottom() const { return rect_.yMax() / static_cast<float>(texture_->height()); }

}  // namespace Platform
