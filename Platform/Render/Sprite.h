#pragma once
#include <memory>
#include <string>

#include "Platform/Core/Asset.h"
#include "Platform/Core/Vector2.h"
#include "Platform/Render/Rect.h"
#include "Platform/Render/Texture.h"

namespace Platform {

// Texture pixels kept unscaled at each edge when a sprite is drawn sliced.
struct SpriteBorder {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
  bool operator==(const SpriteBorder&) const = default;
};

// A picture inside a texture: a rectangle of it, a pivot and an optional 9-slice border. A
// sprite keeps its texture (an atlas page) alive.
class Sprite : public Asset {
 public:
  using Border = SpriteBorder;

  // `rect` is in texture pixels from the top left and must lie inside the texture; `pivot` is
  // normalised from the bottom left. Null (and an error logged) when the rectangle is outside.
  static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture> texture, Rect rect,
                                        Vector2 pivot = {0.5f, 0.5f}, Border border = {}, float pixelsPerUnit = 100);
  // The whole texture as one sprite.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, Vector2 pivot = {0.5f, 0.5f});

  Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, Border border,
         float pixelsPerUnit);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // Texture pixels, origin top left.
  const Rect& rect() const { return rect_; }
  const Vector2& pivot() const { return pivot_; }
  const Border& border() const { return border_; }
  // Texture pixels per world unit (a UI image shows one pixel per canvas unit at 100).
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  // Every pixel of the rectangle at full alpha (the atlas's table says so): drawn untinted it
  // covers what lies below, so it is drawn without blending.
  bool opaque() const { return opaque_; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }

  // Texture coordinates of the rectangle: u from the left, v from the top, 0..1.
  float uMin() const;
  float uMax() const;
  float vTop() const;
  float vBottom() const;

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
  Border border_;
  float pixelsPerUnit_;
  bool opaque_ = false;
};

}  // namespace Platform
