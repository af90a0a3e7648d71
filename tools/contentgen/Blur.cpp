/*
 * Softens a canvas in place by averaging pixels along its rows and then its columns, three times
 * over. Apply works on the raw image bytes and calls BoxLine for each row and column, with one
 * scratch buffer shared by all the calls.
 */
#include "tools/contentgen/Blur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ContentGen {

namespace {
// One box pass along a line of `count` pixels `stride` apart, premultiplied channels alike.
void BoxLine(uint8_t* data, int count, int stride, int r, std::vector<uint32_t>& line) {
  // Works from a copy, because the results overwrite pixels that later windows still have to read.
  line.resize(static_cast<size_t>(count) * 4);
  for (int i = 0; i < count; ++i) {
    for (int c = 0; c < 4; ++c) line[i * 4 + c] = data[static_cast<size_t>(i) * stride + c];
  }
  const int window = 2 * r + 1;
  uint32_t sum[4] = {0, 0, 0, 0};
  // Positions outside the line count as transparent, so shapes fade out towards the canvas edge.
  auto at = [&](int i, int c) -> uint32_t { return (i < 0 || i >= count) ? 0u : line[i * 4 + c]; };
  for (int i = -r; i <= r; ++i)
    for (int c = 0; c < 4; ++c) sum[c] += at(i, c);
  for (int i = 0; i < count; ++i) {
    for (int c = 0; c < 4; ++c) {
      // Adding half the window rounds to nearest: with a window of 3, a sum of 5 gives 2. The
      // window then slides one pixel, so the cost per pixel does not grow with r.
      data[static_cast<size_t>(i) * stride + c] = static_cast<uint8_t>((sum[c] + window / 2) / window);
      sum[c] += at(i + r + 1, c);
      sum[c] -= at(i - r, c);
    }
  }
}
}  // namespace

// A radius below 0.5 leaves the canvas untouched. Otherwise the half-width is at least 1; a radius
// of 10 gives 6, a window of 13 pixels.
void Blur::Apply(Canvas& canvas, double radius) {
  if (radius < 0.5) return;
  cairo_surface_t* surface = canvas.Surface();
  // Pending drawing must reach the pixels before they are read directly, and
  // cairo_surface_mark_dirty at the end tells Cairo that they changed.
  cairo_surface_flush(surface);
  uint8_t* data = cairo_image_surface_get_data(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Three boxes of this half-width give a Gaussian of about `radius` standard deviations * 1.
  const int r = std::max(1, static_cast<int>(std::lround(radius / 1.7)));
  std::vector<uint32_t> line;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) BoxLine(data + static_cast<size_t>(y) * stride, w, 4, r, line);
    for (int x = 0; x < w; ++x) BoxLine(data + static_cast<size_t>(x) * 4, h, stride, r, line);
  }
  cairo_surface_mark_dirty(surface);
}

}  // namespace ContentGen
