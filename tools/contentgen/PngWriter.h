#pragma once
#include <string>
#include <vector>

#include "tools/contentgen/Canvas.h"

namespace ContentGen {

// Writes canvases as 8-bit RGBA PNG through libpng with fixed settings (compression level, one
// filter, no time or text chunks), so equal pixels always give equal files. Transparent pixels are
// bled as the game bleeds them, and the file says so (TransparentBleed::kPngChunk).
class PngWriter {
 public:
  // The fastest level: the bundles compress again, so more effort here buys little.
  static std::vector<unsigned char> Encode(const Canvas& canvas, int level = 1);
  // False (with `error` set) when the file cannot be written.
  static bool Write(const Canvas& canvas, const std::string& path, std::string& error, int level = 1);
};

}  // namespace ContentGen
