#pragma once
// Header only, so the content generator bleeds its pages exactly as the game would.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

// Fully transparent pixels take the colour of their visible neighbours, two pixels out, so smooth
// sampling at the edge of a shape blends towards its own colour instead of towards black. Doing it
// twice gives the same bytes. Most transparent pixels of a page have no visible neighbour: a
// row-wise mask of "a visible pixel at x-1..x+1" finds the few that do without looking at eight
// neighbours of every one.
class TransparentBleed {
 public:
  // A PNG chunk (ancillary, private, not to be copied into an edited image) that says the image's
  // pixels were bled when it was made, so decoding need not do it again.
  static constexpr char kPngChunk[5] = "fsBL";

  static void Apply(std::vector<uint8_t>& px, int width, int height) {
    constexpr int kPasses = 2;
    const size_t w = static_cast<size_t>(width);
    std::vector<uint8_t> filled(w * height);
    for (size_t i = 0; i < filled.size(); ++i) filled[i] = px[i * 4 + 3] != 0;
    std::vector<uint8_t> across(filled.size());
    std::vector<size_t> changed;
    for (int pass = 0; pass < kPasses; ++pass) {
      for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        const uint8_t* row = &filled[y * w];
        uint8_t* out = &across[y * w];
        out[0] = row[0] | (w > 1 ? row[1] : 0);
        for (size_t x = 1; x + 1 < w; ++x) out[x] = row[x - 1] | row[x] | row[x + 1];
        if (w > 1) out[w - 1] = row[w - 2] | row[w - 1];
      }
      changed.clear();
      for (int y = 0; y < height; ++y) {
        const uint8_t* above = y > 0 ? &across[(y - 1) * w] : nullptr;
        const uint8_t* level = &across[y * w];
        const uint8_t* below = y + 1 < height ? &across[(y + 1) * w] : nullptr;
        for (int x = 0; x < width; ++x) {
          const size_t i = static_cast<size_t>(y) * w + x;
          if (filled[i] || !((above && above[x]) || level[x] || (below && below[x]))) continue;
          int r = 0, g = 0, b = 0, n = 0;
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              const int nx = x + dx;
              const int ny = y + dy;
              if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
              const size_t j = static_cast<size_t>(ny) * w + nx;
              if (!filled[j]) continue;
              r += px[j * 4];
              g += px[j * 4 + 1];
              b += px[j * 4 + 2];
              ++n;
            }
          }
          if (n == 0) continue;
          px[i * 4] = static_cast<uint8_t>(r / n);
          px[i * 4 + 1] = static_cast<uint8_t>(g / n);
          px[i * 4 + 2] = static_cast<uint8_t>(b / n);
          changed.push_back(i);
        }
      }
      if (changed.empty()) break;
      for (size_t i : changed) filled[i] = 1;
    }
  }
};

}  // namespace Platform
