#pragma once
#include <string>

#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/FontFace.h"

namespace ContentGen {

// The art of the sample gift wall under tools/giftwall (never game content): an icon per sample
// app, a rounded tile in the app's own hue with a glossy ball and the app's initial, and for
// every third app an animated GIF poster of that ball bouncing across the tile's colours.
class GiftwallSamplePainter {
 public:
  static constexpr int kApps = 12;
  static constexpr int kIconSide = 256;
  static constexpr int kPosterSide = 240;
  static constexpr int kPosterFrames = 16;

  // App `index` 1..kApps, lettered with `initial`.
  static Canvas Icon(const FontFace& font, int index, const std::string& initial);
  static Canvas PosterFrame(int index, int frame);
  // Whether app `index` has a poster: 2, 5, 8, 11.
  static bool HasPoster(int index) { return index % 3 == 2; }
  // Writes <folder>/icons/appNN.png and <folder>/posters/appNN.gif; false with `error` on failure.
  static bool WriteAll(const std::string& folder, const std::string& fontPath, std::string& error);
};

}  // namespace ContentGen
