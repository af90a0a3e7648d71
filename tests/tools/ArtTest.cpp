#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "tools/contentgen/AtlasCatalog.h"
#include "tools/contentgen/FruitPainter.h"
#include "tools/contentgen/JuicePainter.h"
#include "tools/contentgen/PngWriter.h"
#include "tools/contentgen/ThemeCatalog.h"

using namespace ContentGen;

namespace {

uint8_t AlphaAt(const Canvas& c, int x, int y) {
  cairo_surface_flush(c.Surface());
  const uint8_t* data = cairo_image_surface_get_data(c.Surface());
  const int stride = cairo_image_surface_get_stride(c.Surface());
  uint32_t p;
  __builtin_memcpy(&p, data + y * stride + x * 4, 4);
  return static_cast<uint8_t>(p >> 24);
}

}  // namespace

TEST(FruitArt, EveryFruitStaysInsideTheCircleItsColliderCovers) {
  // Anything drawn outside the inscribed circle would poke out of the fruit's collider.
  constexpr int kSide = 96;
  for (int t = 1; t <= ThemeCatalog::kThemeCount; ++t) {
    for (int f = 1; f <= FruitPainter::kFruitCount; ++f) {
      const Canvas c = FruitPainter::Paint(ThemeCatalog::Theme(t), f, kSide);
      int outside = 0;
      for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
          const double d = std::hypot(x + 0.5 - kSide / 2.0, y + 0.5 - kSide / 2.0);
          if (d > kSide / 2.0 + 0.75 && AlphaAt(c, x, y) > 8) ++outside;
        }
      }
      EXPECT_EQ(outside, 0) << "fruit_" << t << "_" << f;
      // And it fills the circle: half way up, the picture reaches within a tenth of the radius of
      // both sides (the animals' heads leave a little room for their ears).
      const int inset = kSide / 20 + 1;
      EXPECT_GT(AlphaAt(c, inset, kSide / 2), 200) << "fruit_" << t << "_" << f << " left edge";
      EXPECT_GT(AlphaAt(c, kSide - 1 - inset, kSide / 2), 200) << "fruit_" << t << "_" << f << " right edge";
    }
  }
}

TEST(FruitArt, DrawingTwiceGivesTheSameBytes) {
  const FontFace font(CONTENTGEN_UI_FONT);
  AtlasBuilder a = AtlasCatalog::UIAtlas(font), b = AtlasCatalog::UIAtlas(font);
  std::string error;
  ASSERT_TRUE(a.Build(error)) << error;
  ASSERT_TRUE(b.Build(error)) << error;
  EXPECT_EQ(PngWriter::Encode(a.Page()), PngWriter::Encode(b.Page()));
  EXPECT_EQ(a.FrameJson(), b.FrameJson());
  const Color juice = ThemeCatalog::Theme(3).Juice(7);
  EXPECT_EQ(PngWriter::Encode(JuicePainter::Paint(1, juice, 42)), PngWriter::Encode(JuicePainter::Paint(1, juice, 42)));
}

TEST(FruitArt, NineSliceBordersLeaveAMiddleToStretch) {
  const FontFace font(CONTENTGEN_UI_FONT);
  AtlasBuilder ui = AtlasCatalog::UIAtlas(font);
  std::string error;
  ASSERT_TRUE(ui.Build(error)) << error;
  for (const AtlasBuilder::Frame& f : ui.Frames()) {
    if (!f.hasBorder) continue;
    const int left = f.border[0], bottom = f.border[1], right = f.border[2], top = f.border[3];
    EXPECT_LT(left + right, f.w) << f.name;
    EXPECT_LT(top + bottom, f.h) << f.name;
  }
}
