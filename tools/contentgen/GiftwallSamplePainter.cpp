/*
 * Draws the sample wall's icons and animated posters and writes them to disk. WriteAll loads the
 * font, makes the folders, then goes app by app: an icon goes out as PNG, and a poster's frames
 * are painted in full before WriteGif encodes them. Since GIF needs a palette, Quantize dithers
 * each frame to a fixed colour cube, and its index formula has to match the palette built in
 * WriteGif.
 */
#include "tools/contentgen/GiftwallSamplePainter.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "tools/contentgen/Color.h"
#include "tools/contentgen/Draw.h"
#include "tools/contentgen/PngWriter.h"

namespace ContentGen {

namespace {

// Six levels a channel: a 216-colour cube, the rest of the 256 unused.
constexpr int kLevels = 6;
// Hundredths of a second a poster frame stays.
constexpr int kFrameDelay = 10;

// A step of 137 degrees keeps neighbouring apps apart in hue: apps 1, 2 and 3 get 137, 274 and 51.
Color AppHue(int index) { return Color::Hsv(static_cast<double>((index * 137) % 360), 0.62, 0.92); }

std::string Name(int index) {
  char name[16];
  std::snprintf(name, sizeof name, "app%02d", index);
  return name;
}

// A 4 x 4 ordered dither, so the cube's few levels still read as smooth gradients.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Rounds a channel to a level after a nudge of less than half a level that depends on the pixel's
// place. A value of 128 scales to 2.51, so half the cells of the pattern give 2 and half give 3,
// while 51 is exactly level 1 and stays 1 everywhere.
int Level(int value, int x, int y) {
  const double threshold = (kBayer[y & 3][x & 3] + 0.5) / 16.0 - 0.5;
  const double scaled = value / 255.0 * (kLevels - 1) + threshold;
  return std::clamp(static_cast<int>(std::lround(scaled)), 0, kLevels - 1);
}

// The canvas (opaque) as indices into the colour cube.
std::vector<GifPixelType> Quantize(const Canvas& canvas) {
  // Pending drawing has to reach memory before the pixels are read directly.
  cairo_surface_flush(canvas.Surface());
  const unsigned char* data = cairo_image_surface_get_data(canvas.Surface());
  const int stride = cairo_image_surface_get_stride(canvas.Surface());
  std::vector<GifPixelType> indices(static_cast<size_t>(canvas.Width() * canvas.Height()));
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      // Cairo's ARGB32 is one native-endian word per pixel.
      const uint32_t argb = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
      const int r = Level((argb >> 16) & 0xff, x, y), g = Level((argb >> 8) & 0xff, x, y), b = Level(argb & 0xff, x, y);
      // Red is the highest digit in base 6: levels 1, 2, 3 give 51, and the largest index is 215.
      indices[static_cast<size_t>(y * canvas.Width() + x)] = static_cast<GifPixelType>((r * kLevels + g) * kLevels + b);
    }
  }
  return indices;
}

// Expects at least one frame, all square and of the first one's size. After a failed step, ok
// keeps the remaining writes from running, but the file is still closed and the palette freed.
bool WriteGif(const std::vector<Canvas>& frames, const std::string& path, std::string& error) {
  int code = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &code);
  if (!gif) {
    error = "cannot write " + path;
    return false;
  }
  std::vector<GifColorType> colours(256, GifColorType{0, 0, 0});
  for (int i = 0; i < kLevels * kLevels * kLevels; ++i) {
    // Undoes Quantize's formula: 51 splits into 1, 2, 3. Level 5 times 51 reaches the full 255.
    const int r = i / (kLevels * kLevels), g = (i / kLevels) % kLevels, b = i % kLevels;
    colours[static_cast<size_t>(i)] = {static_cast<GifByteType>(r * 51), static_cast<GifByteType>(g * 51),
                                       static_cast<GifByteType>(b * 51)};
  }
  ColorMapObject* map = GifMakeMapObject(256, colours.data());
  // Selects GIF89a, which the extension blocks need; it has to come before the screen descriptor,
  // as the header is written there.
  EGifSetGifVersion(gif, true);
  const int side = frames.front().Width();
  bool ok = EGifPutScreenDesc(gif, side, side, 8, 0, map) == GIF_OK;
  // Loop for ever.
  const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  // Sub-block 1 followed by a 16-bit repeat count, low byte first, where 0 means no limit.
  const GifByteType loop[] = {1, 0, 0};
  ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
       EGifPutExtensionBlock(gif, sizeof app, app) == GIF_OK &&
       EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
  for (const Canvas& frame : frames) {
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, kFrameDelay, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK;
    ok = ok && EGifPutImageDesc(gif, 0, 0, side, side, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> indices = Quantize(frame);
    for (int y = 0; ok && y < side; ++y) ok = EGifPutLine(gif, &indices[static_cast<size_t>(y * side)], side) == GIF_OK;
  }
  // The close stands first in the condition so that it runs even when ok is already false.
  ok = EGifCloseFile(gif, &code) == GIF_OK && ok;
  GifFreeMapObject(map);
  if (!ok) error = "cannot encode " + path;
  return ok;
}

}  // namespace

Canvas GiftwallSamplePainter::Icon(const FontFace& font, int index, const std::string& initial) {
  const int s = kIconSide;
  Canvas canvas(s, s);
  cairo_t* cr = canvas.Cr();
  const Color hue = AppHue(index);
  Draw::RoundRect(cr, 8, 8, s - 16, s - 16, 48);
  Draw::FillLinear(cr, 0, 8, 0, s - 8, hue.Lighter(0.35), hue.Darker(0.25));
  Draw::StrokeKeep(cr, hue.Darker(0.45), 6);
  cairo_new_path(cr);
  Draw::Circle(cr, s * 0.5, s * 0.46, s * 0.3);
  Draw::FillBall(cr, s * 0.5, s * 0.46, s * 0.3, hue.HueShift(160));
  Draw::Gloss(cr, s * 0.5, s * 0.46, s * 0.3, 0.6);
  cairo_new_path(cr);
  font.TextPath(cr, initial, s * 0.5, s * 0.56, s * 0.3);
  // The outline goes first and keeps the path, so the white fill then covers its inner half and
  // leaves 4 units of dark edge.
  Draw::StrokeKeep(cr, Color(0, 0, 0, 0.35), 8);
  Draw::FillKeep(cr, Color(1, 1, 1));
  cairo_new_path(cr);
  return canvas;
}

Canvas GiftwallSamplePainter::PosterFrame(int index, int frame) {
  const int s = kPosterSide;
  Canvas canvas(s, s);
  cairo_t* cr = canvas.Cr();
  const Color hue = AppHue(index);
  cairo_rectangle(cr, 0, 0, s, s);
  Draw::FillLinear(cr, 0, 0, 0, s, hue.Lighter(0.55), hue.Darker(0.1));
  cairo_new_path(cr);
  // One bounce a loop: the height follows |sin|, the ball squashes as it lands.
  const double t = static_cast<double>(frame) / kPosterFrames;
  const double height = std::abs(std::sin(t * M_PI));
  const double r = s * 0.16;
  const double floor = s * 0.82;
  const double squash = 1.0 - 0.25 * std::max(0.0, 1.0 - height * 4);
  // The centre is raised by the squashed radius, so the ball's underside rests on the floor. Frame
  // 0 has height 0 and squash 0.75, which puts cy at 168; frame 8 has height 1 and no squash,
  // which puts it at 50.4. Squashing ends once height reaches 0.25.
  const double cx = s * 0.5, cy = floor - r * squash - height * s * 0.45;
  Draw::Ellipse(cr, cx, floor + 4, r * (1.2 - 0.5 * height), r * 0.22);
  Draw::FillKeep(cr, Color(0, 0, 0, 0.25));
  cairo_new_path(cr);
  // Widening by the same factor as the flattening keeps the ball's area constant.
  Draw::Ellipse(cr, cx, cy, r / squash, r * squash);
  Draw::FillBall(cr, cx, cy, r, hue.HueShift(160));
  Draw::Gloss(cr, cx, cy, r, 0.6);
  cairo_new_path(cr);
  return canvas;
}

bool GiftwallSamplePainter::WriteAll(const std::string& folder, const std::string& fontPath, std::string& error) {
  namespace fs = std::filesystem;
  const FontFace font(fontPath);
  if (!font.Ok()) {
    error = "cannot read the font " + fontPath;
    return false;
  }
  std::error_code ec;
  fs::create_directories(fs::path(folder) / "icons", ec);
  fs::create_directories(fs::path(folder) / "posters", ec);
  if (ec) {
    error = "cannot create " + folder + ": " + ec.message();
    return false;
  }
  // Stops at the first failure and leaves the files already written in place.
  for (int index = 1; index <= kApps; ++index) {
    // Apps 1 to 12 become A to L.
    const std::string initial(1, static_cast<char>('A' + index - 1));
    const std::string name = Name(index);
    if (!PngWriter::Write(Icon(font, index, initial), (fs::path(folder) / "icons" / (name + ".png")).string(), error))
      return false;
    if (!HasPoster(index)) continue;
    std::vector<Canvas> frames;
    for (int f = 0; f < kPosterFrames; ++f) frames.push_back(PosterFrame(index, f));
    if (!WriteGif(frames, (fs::path(folder) / "posters" / (name + ".gif")).string(), error)) return false;
  }
  return true;
}

}  // namespace ContentGen
