/*
 * Encodes a canvas to PNG bytes in memory and writes them to a file. Encode turns cairo's rows
 * into straight RGBA, bleeds the whole image, then lets libpng stream header, marker chunk and
 * rows into a vector through Append. An empty vector means failure, and Write checks for it before
 * it opens the file, so a failed encode leaves an existing file alone.
 */
#include "tools/contentgen/PngWriter.h"

#include <png.h>

#include <cstdint>
#include <fstream>

#include "Platform/Render/TransparentBleed.h"

namespace ContentGen {

namespace {
void Append(png_structp png, png_bytep data, png_size_t length) {
  // The pointer is the vector given to png_set_write_fn, which must outlive all writing.
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void Flush(png_structp) {}

// Cairo keeps premultiplied native-endian ARGB; PNG wants straight RGBA.
void ToRgba(const uint8_t* argb, int width, uint8_t* rgba) {
  for (int x = 0; x < width; ++x) {
    uint32_t p;
    __builtin_memcpy(&p, argb + x * 4, 4);
    const uint32_t a = p >> 24;
    uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    if (a != 0 && a != 255) {
      // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 is
      // left out as it would divide by zero, 255 as nothing would change.
      r = (r * 255 + a / 2) / a;
      g = (g * 255 + a / 2) / a;
      b = (b * 255 + a / 2) / a;
    }
    rgba[x * 4 + 0] = static_cast<uint8_t>(r > 255 ? 255 : r);
    rgba[x * 4 + 1] = static_cast<uint8_t>(g > 255 ? 255 : g);
    rgba[x * 4 + 2] = static_cast<uint8_t>(b > 255 ? 255 : b);
    rgba[x * 4 + 3] = static_cast<uint8_t>(a);
  }
}
}  // namespace

std::vector<unsigned char> PngWriter::Encode(const Canvas& canvas, int level) {
  std::vector<unsigned char> bytes;
  cairo_surface_t* surface = canvas.Surface();
  // Finishes pending drawing before the pixels are read directly.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  if (width <= 0 || height <= 0 || data == nullptr) return bytes;

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return bytes;
  }
  // Bled here once, so the game need not do it at every load.
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  // Source rows lie stride bytes apart, which may be more than width * 4; the copy is packed.
  for (int y = 0; y < height; ++y)
    ToRgba(data + static_cast<size_t>(y) * stride, width, rgba.data() + static_cast<size_t>(y) * width * 4);
  Platform::TransparentBleed::Apply(rgba, width, height);
  // libpng jumps back here on an error, and the partial bytes are dropped. The vectors are made
  // before this point, so the jump skips no destructor.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    bytes.clear();
    return bytes;
  }
  png_set_write_fn(png, &bytes, Append, Flush);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, level);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  // The image data in one chunk: the game inflates it where it lies instead of joining chunks.
  png_set_compression_buffer_size(png, static_cast<size_t>(width) * height * 4 + height);
  png_write_info(png, info);
  // Its presence alone is the message. Standing before the rows, it reaches a reader ahead of the
  // pixels.
  png_write_chunk(png, reinterpret_cast<png_const_bytep>(Platform::TransparentBleed::kPngChunk), nullptr, 0);
  for (int y = 0; y < height; ++y) png_write_row(png, rgba.data() + static_cast<size_t>(y) * width * 4);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

bool PngWriter::Write(const Canvas& canvas, const std::string& path, std::string& error, int level) {
  const std::vector<unsigned char> bytes = Encode(canvas, level);
  if (bytes.empty()) {
    error = "could not encode " + path;
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The stream keeps its error state, so this also catches a failed open.
  if (!file) {
    error = "could not write " + path;
    return false;
  }
  return true;
}

}  // namespace ContentGen
