/*
 * Draws three white shapes in code, with no image file, and wraps each in a sprite that is built
 * on the first call and then shared by later callers. The circle and the rounded rectangle pass a
 * point-in-shape test to one sampler, which turns it into soft edges.
 */
#include "Platform/Render/BuiltinSprites.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

// White pixels whose alpha is the coverage of a shape, sampled 4x4 per pixel.
template <class Inside>
std::shared_ptr<Texture> Coverage(const char* name, int width, int height, Inside inside) {
  // Every byte starts at 255 and only alpha is overwritten, so edge pixels stay white and blending
  // adds no dark fringe.
  std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4, 255);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          hits += inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4,
                         static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4);
      // Hits run from 0 to 16, so full coverage gives exactly 255 and half, 8 * 255 / 16, gives
      // 127.
      px[(static_cast<size_t>(y) * width + x) * 4 + 3] = static_cast<uint8_t>(hits * 255 / 16);
    }
  }
  return Texture::FromPixels(name, width, height, std::move(px));
}

}  // namespace

std::shared_ptr<Sprite> BuiltinSprites::White() {
  static const std::shared_ptr<Sprite> sprite = [] {
    auto texture = Texture::FromPixels("White", 4, 4, std::vector<uint8_t>(4 * 4 * 4, 255));
    // The inner 2x2 pixels leave a white margin, so filtering at the sprite's edge still reads
    // white.
    return Sprite::Create("White", texture, Rect(1, 1, 2, 2));
  }();
  return sprite;
}

std::shared_ptr<Sprite> BuiltinSprites::Circle() {
  static const std::shared_ptr<Sprite> sprite = [] {
    static constexpr int kSize = 128;
    // Radius 63 keeps the outermost pixel ring transparent.
    static constexpr float kRadius = kSize / 2.0f - 1;
    auto texture = Coverage("Circle", kSize, kSize, [](float x, float y) {
      const float dx = x - kSize / 2.0f;
      const float dy = y - kSize / 2.0f;
      return dx * dx + dy * dy <= kRadius * kRadius;
    });
    return Sprite::FromTexture(texture);
  }();
  return sprite;
}

std::shared_ptr<Sprite> BuiltinSprites::RoundedRect() {
  static const std::shared_ptr<Sprite> sprite = [] {
    static constexpr int kSize = 96;
    static constexpr float kRadius = 32;
    auto texture = Coverage("RoundedRect", kSize, kSize, [](float x, float y) {
      // Clamping to 32..64 gives the nearest point of the inner square; only near corners do both
      // offsets count.
      const float cx = std::clamp(x, kRadius, kSize - kRadius);
      const float cy = std::clamp(y, kRadius, kSize - kRadius);
      const float dx = x - cx;
      const float dy = y - cy;
      return dx * dx + dy * dy <= kRadius * kRadius;
    });
    // At 34 the border covers the whole 32-pixel curve, leaving 28 straight pixels between.
    const Sprite::Border border{kRadius + 2, kRadius + 2, kRadius + 2, kRadius + 2};
    return Sprite::Create("RoundedRect", texture, Rect(0, 0, kSize, kSize), {0.5f, 0.5f}, border);
  }();
  return sprite;
}

}  // namespace Platform
