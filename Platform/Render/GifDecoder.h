#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Render/Texture.h"

namespace Platform {

// One picture of an animation and how long it stays.
struct GifFrame {
  std::shared_ptr<Texture> texture;
  float delaySeconds = 0;
};

// Decodes an animated GIF (giflib) into whole pictures, each the GIF's full screen with the
// frames before it composed under it as their disposal methods say, smooth-filtered. Bounded:
// at most kMaxFrames pictures and kMaxTotalPixels pixels over all of them, a screen no larger
// than Texture::kMaxSide; over a bound, or on any fault in the bytes, the result is empty.
class GifDecoder {
 public:
  static constexpr int kMaxFrames = 300;
  // 64 MiB of RGBA over all pictures.
  static constexpr int64_t kMaxTotalPixels = 16LL * 1024 * 1024;
  // A frame delay below this (0 and 1 hundredths are common in the wild) is shown this long,
  // as browsers do, so a careless file does not spin.
  static constexpr float kShortestDelaySeconds = 0.1f;

  // The pictures, named `name` + "_" + index; empty, with `error` set, when the bytes are not a
  // GIF this decoder takes.
  static std::vector<GifFrame> Decode(const std::string& name, const unsigned char* data, size_t size,
                                      std::string* error = nullptr);
};

}  // namespace Platform
