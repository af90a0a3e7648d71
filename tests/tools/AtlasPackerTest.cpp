/*
 * Checks the packer's layouts by geometry: pieces stay inside the page, keep their padding, land
 * in the same spots on a second run, and are refused when they cannot fit. Places are matched to
 * sizes by index, so the packer has to return them in input order, whatever order it packs in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tools/contentgen/AtlasPacker.h"

using ContentGen::AtlasPacker;

namespace {

// Sizes like the real atlases: many fruit squares, wide strips, tiny icons, one big piece.
std::vector<AtlasPacker::Size> MixedSizes() {
  std::vector<AtlasPacker::Size> sizes;
  const int fruit[11] = {64, 83, 111, 134, 156, 195, 245, 306, 373, 434, 512};
  for (int t = 0; t < 4; ++t)
    for (const int s : fruit) sizes.push_back({s, s});
  for (int i = 0; i < 6; ++i) sizes.push_back({1080, 400});
  // Widths grow steadily while heights jump about between 16 and 55: i = 6 gives 46 by 18, since
  // 42 % 40 is 2.
  for (int i = 0; i < 20; ++i) sizes.push_back({16 + i * 5, 16 + (i * 7) % 40});
  sizes.push_back({900, 900});
  return sizes;
}

}  // namespace

TEST(AtlasPacker, PlacesEveryPieceInsideThePageWithPaddingBetweenNeighbours) {
  const int padding = 2;
  const std::vector<AtlasPacker::Size> sizes = MixedSizes();
  const AtlasPacker::Result r = AtlasPacker(padding, 4096).Pack(sizes);
  ASSERT_TRUE(r.fits);
  ASSERT_EQ(r.places.size(), sizes.size());
  EXPECT_LE(r.width, 4096);
  EXPECT_LE(r.height, 4096);
  for (size_t i = 0; i < sizes.size(); ++i) {
    const auto& a = r.places[i];
    EXPECT_GE(a.x, 0);
    EXPECT_GE(a.y, 0);
    EXPECT_LE(a.x + sizes[i].w, r.width);
    EXPECT_LE(a.y + sizes[i].h, r.height);
    for (size_t j = i + 1; j < sizes.size(); ++j) {
      const auto& b = r.places[j];
      // Grown by the padding, two pieces still must not meet.
      const bool apart = a.x + sizes[i].w + padding <= b.x || b.x + sizes[j].w + padding <= a.x ||
                         a.y + sizes[i].h + padding <= b.y || b.y + sizes[j].h + padding <= a.y;
      // A gap along one axis is enough, as pieces side by side may share rows.
      EXPECT_TRUE(apart) << "pieces " << i << " and " << j << " overlap";
    }
  }
}

TEST(AtlasPacker, SameInputGivesTheSameLayout) {
  const std::vector<AtlasPacker::Size> sizes = MixedSizes();
  const AtlasPacker packer(2, 4096);
  const AtlasPacker::Result a = packer.Pack(sizes), b = packer.Pack(sizes);
  ASSERT_TRUE(a.fits);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  for (size_t i = 0; i < sizes.size(); ++i) {
    EXPECT_EQ(a.places[i].x, b.places[i].x);
    EXPECT_EQ(a.places[i].y, b.places[i].y);
  }
}

TEST(AtlasPacker, ReportsWhatDoesNotFitOnePage) {
  const struct {
    const char* what;
    std::vector<AtlasPacker::Size> sizes;
  } cases[] = {
      {"one piece wider than the page", {{600, 10}}},
      {"more area than the page", std::vector<AtlasPacker::Size>(5, {300, 300})},
  };
  // Neither case has any valid layout: 600 exceeds the 512 limit, and five 300-pixel squares need
  // 450000 pixels where the page has 262144.
  for (const auto& c : cases) EXPECT_FALSE(AtlasPacker(2, 512).Pack(c.sizes).fits) << c.what;
}
