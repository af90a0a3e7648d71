#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Platform {

// Internal to Texture: the fast way through the common PNG (8-bit RGB or RGBA, not interlaced),
// the kind every atlas page is. The image data is inflated in one go by libdeflate (about twice
// zlib's speed, its checksum included) into the buffer that is kept, and the rows are unfiltered
// where they lie, so a page costs one buffer of its own size. The bytes are those libpng gives.
//
// Anything else, and anything that does not check out (a bad chunk checksum, damaged or short
// image data), is declined: the caller hands it to libpng, which decodes it or says what is wrong.
class PngDecoder {
 public:
  struct Image {
    int width = 0;
    int height = 0;
    // width * height * 4 bytes, RGBA, rows from the top (RGB files get opaque alpha).
    std::vector<uint8_t> rgba;
  };

  // Whether a chunk of this type asks for colours other than the stored bytes (gamma, a colour
  // space, a palette, transparency): libpng applies those, so such files go to it.
  static bool ChangesColours(const unsigned char* type);
  // The four bytes at `p` as PNG stores a number (most significant first).
  static uint32_t BigEndian32(const unsigned char* p);
  // The pixels, or nothing when declined; an image over the texture's size caps is declined.
  static std::optional<Image> Decode(const unsigned char* data, size_t size);
};

}  // namespace Platform
