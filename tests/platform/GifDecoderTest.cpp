// Animated GIFs decoded into timed pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GifTestData.h"
#include "Platform/Render/Color.h"
#include "Platform/Render/GifDecoder.h"

namespace {

using Platform::GifDecoder;
using Platform::GifFrame;

// The name "poster" is what the frames' textures are named after, with the frame's index added.
std::vector<GifFrame> Decode(const std::string& bytes, std::string* error = nullptr) {
  return GifDecoder::Decode("poster", reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), error);
}

// Red, green and blue as the pixel shows them, 0..255.
std::vector<int> Rgba(const GifFrame& frame, int x, int y) {
  const Platform::Color c = frame.texture->GetPixel(x, y);
  // Adding 0.5 before the cast rounds to the nearest step, so a channel that lands just under a
  // whole number is not cut down by one.
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f),
          static_cast<int>(c.a * 255 + 0.5f)};
}

TEST(GifDecoder, FramesComeWithTheirDelaysComposedOverTheOnesBefore) {
  // The arguments of Solid are width, height, palette index and delay in hundredths of a second.
  giftest::Frame corner = giftest::Solid(2, 2, 2, 25);  // green, top left only
  giftest::Frame holey = giftest::Solid(4, 4, 3, 7);    // blue with a transparent pixel at (1, 1)
  // Pixels are stored row by row, so in a picture 4 wide, (1, 1) is at 1 * 4 + 1 = 5.
  holey.pixels[5] = 0;
  holey.transparent = 0;
  // Takes effect after this frame has been shown: its area is cleared before the next one is
  // drawn, which is why only the red dot is left in the last picture.
  holey.disposal = DISPOSE_BACKGROUND;
  giftest::Frame after = giftest::Solid(1, 1, 1, 0);  // red dot at (3, 3); delay 0
  after.left = 3;
  after.top = 3;
  const std::string bytes = giftest::Encode(4, 4, {giftest::Solid(4, 4, 1, 10), corner, holey, after});
  ASSERT_FALSE(bytes.empty());
  std::string error;
  const std::vector<GifFrame> frames = Decode(bytes, &error);
  ASSERT_EQ(frames.size(), 4u) << error;
  EXPECT_EQ(error, "");
  EXPECT_FLOAT_EQ(frames[0].delaySeconds, 0.10f);
  EXPECT_FLOAT_EQ(frames[1].delaySeconds, 0.25f);
  // Delays of 7 and 0 both become 0.10 seconds, while 10 and 25 are kept as they are.
  EXPECT_FLOAT_EQ(frames[2].delaySeconds, 0.10f) << "7 hundredths is shown as the shortest delay";
  EXPECT_FLOAT_EQ(frames[3].delaySeconds, 0.10f) << "no delay is shown as the shortest delay";
  for (const GifFrame& f : frames) {
    // Each texture has the size of the whole screen, even for the 2 x 2 and 1 x 1 frames.
    EXPECT_EQ(f.texture->width(), 4);
    EXPECT_EQ(f.texture->height(), 4);
    EXPECT_EQ(f.texture->filterMode, Platform::Texture::FilterMode::Bilinear);
  }
  EXPECT_EQ(Rgba(frames[0], 3, 3), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(Rgba(frames[1], 0, 0), (std::vector<int>{0, 255, 0, 255}));
  EXPECT_EQ(Rgba(frames[1], 3, 3), (std::vector<int>{255, 0, 0, 255})) << "the frame before shows around a smaller one";
  // Green, because the 2 x 2 corner drawn before covers (1, 1) and was not cleared.
  EXPECT_EQ(Rgba(frames[2], 1, 1), (std::vector<int>{0, 255, 0, 255})) << "a transparent pixel shows what was there";
  EXPECT_EQ(Rgba(frames[2], 2, 2), (std::vector<int>{0, 0, 255, 255}));
  EXPECT_EQ(Rgba(frames[3], 0, 0)[3], 0) << "disposed to the background: transparent";
  EXPECT_EQ(Rgba(frames[3], 3, 3), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(frames[1].texture->name(), "poster_1");
}

TEST(GifDecoder, ABrokenOrOversizedGifGivesNoFrames) {
  const std::string good = giftest::Encode(3, 3, {giftest::Solid(3, 3, 1, 10), giftest::Solid(3, 3, 2, 10)});
  // One frame over the limit; the pictures are 1 x 1, so the count alone is at fault.
  std::vector<giftest::Frame> many(GifDecoder::kMaxFrames + 1, giftest::Solid(1, 1, 1, 10));
  struct Case {
    const char* what;
    std::string bytes;
  };
  for (const Case& c :
       {Case{"no bytes", ""}, Case{"not a GIF", "GIF? no, a PNG\x89"},
        Case{"cut off in the middle", good.substr(0, good.size() / 2)},
        Case{"a screen too large", giftest::Encode(9000, 2, {giftest::Solid(1, 1, 1, 10)})},
        Case{"too many frames", giftest::Encode(1, 1, many)}, Case{"no frame at all", giftest::Encode(2, 2, {})}}) {
    SCOPED_TRACE(c.what);
    std::string error;
    // The result is all or nothing: an error does not come with the frames decoded up to that
    // point.
    EXPECT_TRUE(Decode(c.bytes, &error).empty());
    EXPECT_FALSE(error.empty());
  }
  // Many pixels in all: 300 frames of a 512 x 512 screen are over the total.
  std::vector<giftest::Frame> heavy(70, giftest::Solid(1, 1, 1, 10));
  std::string error;
  EXPECT_TRUE(Decode(giftest::Encode(512, 512, heavy), &error).empty());
  EXPECT_NE(error.find("pixels in all"), std::string::npos) << error;
}

}  // namespace
