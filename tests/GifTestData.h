#pragma once
// Animated GIFs for tests, written with giflib's encoder into memory.
#include <gif_lib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace giftest {

struct Frame {
  // Colour index per pixel of the frame's rectangle, rows from the top.
  std::vector<uint8_t> pixels;
  int left = 0, top = 0, width = 0, height = 0;
  // Hundredths of a second.
  int delay = 10;
  int transparent = NO_TRANSPARENT_COLOR;
  int disposal = DISPOSAL_UNSPECIFIED;
};

// Palette: 0 black, 1 red, 2 green, 3 blue.
inline std::string Encode(int width, int height, const std::vector<Frame>& frames) {
  std::string out;
  auto write = [](GifFileType* gif, const GifByteType* data, int size) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
    return size;
  };
  int error = 0;
  GifFileType* gif = EGifOpen(&out, write, &error);
  if (!gif) return {};
  const GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  ColorMapObject* map = GifMakeMapObject(4, colours);
  EGifSetGifVersion(gif, true);
  bool ok = EGifPutScreenDesc(gif, width, height, 2, 0, map) == GIF_OK;
  for (const Frame& f : frames) {
    GraphicsControlBlock control{f.disposal, false, f.delay, f.transparent};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK;
    ok = ok && EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> row(static_cast<size_t>(f.width));
    for (int y = 0; ok && y < f.height; ++y) {
      for (int x = 0; x < f.width; ++x) row[static_cast<size_t>(x)] = f.pixels[static_cast<size_t>(y * f.width + x)];
      ok = EGifPutLine(gif, row.data(), f.width) == GIF_OK;
    }
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return ok ? out : std::string();
}

// A frame of one colour over the whole rectangle.
inline Frame Solid(int width, int height, uint8_t colour, int delay) {
  Frame f;
  f.width = width;
  f.height = height;
  f.pixels.assign(static_cast<size_t>(width * height), colour);
  f.delay = delay;
  return f;
}

}  // namespace giftest
