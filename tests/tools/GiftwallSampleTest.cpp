// The sample gift wall's art: icons, and posters the game's own decoder plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Platform/Render/GifDecoder.h"
#include "TempDataFolder.h"
#include "tools/contentgen/GiftwallSamplePainter.h"

using ContentGen::GiftwallSamplePainter;

TEST(GiftwallSample, TwelveIconsAndFourLoopingPostersTheGameCanPlay) {
  TempDataFolder folder;
  std::string error;
  ASSERT_TRUE(GiftwallSamplePainter::WriteAll(folder.path(), CONTENTGEN_UI_FONT, error)) << error;
  int posters = 0;
  for (int index = 1; index <= GiftwallSamplePainter::kApps; ++index) {
    char name[16];
    // The number is padded to two digits, so index 3 gives app03, the base name of both the icon
    // and the poster.
    std::snprintf(name, sizeof name, "app%02d", index);
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::filesystem::exists(folder.File(std::string("icons/") + name + ".png")));
    const std::string gif = folder.File(std::string("posters/") + name + ".gif");
    // Checked in both directions: a missing poster fails, and so does one for an app that should
    // have none.
    ASSERT_EQ(std::filesystem::exists(gif), GiftwallSamplePainter::HasPoster(index));
    if (!GiftwallSamplePainter::HasPoster(index)) continue;
    ++posters;
    std::ifstream in(gif, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto frames = Platform::GifDecoder::Decode(name, bytes.data(), bytes.size(), &error);
    // This has to be an ASSERT, because frames 0 and 4 are indexed below.
    ASSERT_EQ(frames.size(), static_cast<size_t>(GiftwallSamplePainter::kPosterFrames)) << error;
    // GIF counts delays in hundredths of a second, so 0.1 stands for 10 in the file.
    EXPECT_FLOAT_EQ(frames[0].delaySeconds, 0.1f);
    EXPECT_EQ(frames[0].texture->width(), GiftwallSamplePainter::kPosterSide);
    EXPECT_NE(frames[0].texture->pixels(), frames[4].texture->pixels()) << "the ball moves";
  }
  // Pins the total, since the loop by itself would also pass if HasPoster were false for every
  // app.
  EXPECT_EQ(posters, 4);
}
