#pragma once
#include <cstdint>
#include <optional>
#include <span>

namespace Platform {

// The format and size an encoded image declares, read from its first bytes without decoding it,
// so that an image too large to hold can be refused before its pixels take the memory.
struct ImageHeader {
  enum class Format { Png, Jpeg };

  Format format = Format::Png;
  int64_t width = 0;
  int64_t height = 0;

  // The header of a PNG (its IHDR) or a baseline or progressive JPEG (its frame header); nothing
  // for other formats and for headers that are cut short or malformed.
  static std::optional<ImageHeader> Read(std::span<const unsigned char> bytes);
};

}  // namespace Platform
