#pragma once
// Internal to Platform/Render: the two blends SDL's software renderer spends most of a frame on,
// done over whole rows of pixels (four texels a step) into a renderer's own surface. Each gives
// the bytes SDL's own blend gives, which `MatchesSdlCopies` and `MatchesSdlTriangles` check
// against the SDL in use before a renderer relies on them. Pixels are ARGB8888.
#include <cstddef>
#include <cstdint>

namespace Platform {

// Pixels a renderer draws into, to be written directly: rows of `stride` pixels, the rectangle
// of output pixels drawing may change now (the viewport and the clip), and which of SDL's blends
// PixelBlend gives here.
struct PixelTarget {
  uint32_t* pixels = nullptr;
  size_t stride = 0;
  int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
  bool copies = false;
  bool triangles = false;
};

// A rectangle of pixels; empty when its width is 0.
struct PixelBox {
  int x = 0, y = 0, width = 0, height = 0;
};

class PixelBlend {
 public:
  // Straight-alpha `source` over `target` as SDL blends a copy into a surface of the same format:
  // each channel (source * alpha >> 8) + (target * (255 - alpha) >> 8), the alpha channel
  // weighed by 255; clear texels leave the target, opaque ones replace it. Strides in pixels.
  static void Over(const uint32_t* source, size_t sourceStride, uint32_t* target, size_t targetStride, int width,
                   int height);
  // Premultiplied `source` over `target` as SDL's triangle rasteriser blends: every channel
  // source + target * (255 - alpha) / 255, exactly.
  static void PremultipliedOver(const uint32_t* source, size_t sourceStride, uint32_t* target, size_t targetStride,
                                int width, int height);
  // The box of the texels of `pixels` (rows of `width`) that are not clear.
  static PixelBox ShownBox(const uint32_t* pixels, int width, int height);
  // A straight-alpha texel as that rasteriser premultiplies it (colour * alpha / 255).
  static uint32_t Premultiplied(uint32_t texel);
  // Whether the SDL in use blends a copy / textured triangles as `Over` / `PremultipliedOver`
  // blend what they draw unblended, for every alpha; each checked once, through SDL itself.
  static bool MatchesSdlCopies();
  static bool MatchesSdlTriangles();
};

}  // namespace Platform
