/*
 * Paints the generated pictures in memory and checks them by pixel, by encoded bytes or by the
 * tables the atlas builder reports; no stored reference images are involved. The fruit and advert
 * tests read raw Cairo pixels through two small helpers, while the PNG test sends a canvas through
 * the encoder and back through the game's texture decoder. The atlas tests share one order of
 * calls: a builder gets its sprites, Build runs, and only then are frames, pages and the JSON
 * table read. Build is asserted to succeed first, so a failed build ends the test before its
 * results are used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>

#include "Platform/Render/Texture.h"
#include "Platform/Render/TransparentBleed.h"

#include "tools/contentgen/AdCreativePainter.h"
#include "tools/contentgen/AtlasCatalog.h"
#include "tools/contentgen/FruitPainter.h"
#include "tools/contentgen/JuicePainter.h"
#include "tools/contentgen/PngWriter.h"
#include "tools/contentgen/ThemeCatalog.h"

using namespace ContentGen;

namespace {

// The pixel is read as one 32-bit word, so alpha is its top byte whatever the machine's byte
// order. Cairo may hold back drawing until the flush, so that has to come before the data is read.
// Coordinates are not checked; callers stay inside the canvas.
uint8_t AlphaAt(const Canvas& c, int x, int y) {
  cairo_surface_flush(c.Surface());
  const uint8_t* data = cairo_image_surface_get_data(c.Surface());
  const int stride = cairo_image_surface_get_stride(c.Surface());
  uint32_t p;
  // Rows are stride bytes apart, which may be more than width * 4. The copy avoids reading a
  // uint32_t through a byte pointer, which the aliasing rules forbid.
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
          // Distances run from pixel centres, hence the 0.5. With a side of 96 the centre is at
          // 48, so pixel (0, 0) lies about 67.2 away and pixel (0, 48) about 47.5.
          const double d = std::hypot(x + 0.5 - kSide / 2.0, y + 0.5 - kSide / 2.0);
          // The extra 0.75 pixel and the alpha threshold of 8 let the soft, antialiased rim of a
          // full-size circle pass.
          if (d > kSide / 2.0 + 0.75 && AlphaAt(c, x, y) > 8) ++outside;
        }
      }
      EXPECT_EQ(outside, 0) << "fruit_" << t << "_" << f;
      // And it fills the circle: half way up, the picture reaches within a tenth of the radius of
      // both sides (the animals' heads leave a little room for their ears).
      const int inset = kSide / 20 + 1;
      // For a side of 96 the inset is 96 / 20 + 1 = 5, so columns 5 and 90 of row 48 must be
      // nearly solid.
      EXPECT_GT(AlphaAt(c, inset, kSide / 2), 200) << "fruit_" << t << "_" << f << " left edge";
      EXPECT_GT(AlphaAt(c, kSide - 1 - inset, kSide / 2), 200) << "fruit_" << t << "_" << f << " right edge";
    }
  }
}

namespace {

// Returns the whole word, so one comparison covers colour and alpha together.
uint32_t PixelAt(const Canvas& c, int x, int y) {
  cairo_surface_flush(c.Surface());
  const uint8_t* data = cairo_image_surface_get_data(c.Surface());
  uint32_t p;
  __builtin_memcpy(&p, data + y * cairo_image_surface_get_stride(c.Surface()) + x * 4, 4);
  return p;
}

}  // namespace

// The ads' boxes of fruits keep their pile inside: in a band above each box, over its width,
// only the sky shows, whose colour runs down the picture and is the same across a row.
TEST(AdCreativeArt, TheFruitsStayInsideTheirBox) {
  const FontFace font(CONTENTGEN_UI_FONT);
  struct Case {
    const char* name;
    Canvas canvas;
    // The band above the box, clear of the lettering and the "Ad" mark.
    int left, right, top, bottom;
  };
  const Case cases[] = {
      {"banner_tall", AdCreativePainter::TallBanner(font, 1), 90, 495, 0, 108},
      {"full_1", AdCreativePainter::FullScreen(1, font, 1), 140, 940, 440, 508},
      {"full_2", AdCreativePainter::FullScreen(2, font, 1), 140, 940, 440, 508},
  };
  for (const Case& c : cases) {
    int painted = 0;
    for (int y = c.top; y < c.bottom; ++y) {
      // The reference is taken afresh for each row; one reference for the whole band would count
      // the sky's own gradient as paint.
      const uint32_t sky = PixelAt(c.canvas, c.left, y);
      for (int x = c.left; x < c.right; ++x) painted += PixelAt(c.canvas, x, y) != sky;
    }
    EXPECT_EQ(painted, 0) << c.name << ": pixels other than the sky above the box";
  }
}

TEST(FruitArt, DrawingTwiceGivesTheSameBytes) {
  const FontFace font(CONTENTGEN_UI_FONT);
  // Two separately made builders get the same input, so anything that varies between runs of the
  // painting or packing code shows up as differing bytes.
  AtlasBuilder a = AtlasCatalog::UIAtlas(font), b = AtlasCatalog::UIAtlas(font);
  std::string error;
  ASSERT_TRUE(a.Build(error)) << error;
  ASSERT_TRUE(b.Build(error)) << error;
  EXPECT_EQ(PngWriter::Encode(a.Page()), PngWriter::Encode(b.Page()));
  EXPECT_EQ(a.FrameJson(), b.FrameJson());
  const Color juice = ThemeCatalog::Theme(3).Juice(7);
  EXPECT_EQ(PngWriter::Encode(JuicePainter::Paint(1, juice, 42)), PngWriter::Encode(JuicePainter::Paint(1, juice, 42)));
}

TEST(FruitArt, WrittenPicturesComeOutBledAsTheGameWouldBleedThem) {
  // A red square on transparent: the two pixels around it take its colour, the rest stay black.
  Canvas canvas(12, 12);
  cairo_set_source_rgb(canvas.Cr(), 1, 0, 0);
  cairo_rectangle(canvas.Cr(), 4, 4, 4, 4);
  cairo_fill(canvas.Cr());
  const std::vector<unsigned char> png = PngWriter::Encode(canvas);
  const std::string_view mark = Platform::TransparentBleed::kPngChunk;
  // The chunk name is searched for anywhere in the encoded bytes; the PNG's chunks are not parsed.
  EXPECT_NE(std::search(png.begin(), png.end(), mark.begin(), mark.end()), png.end()) << "the file says so";
  const auto texture = Platform::Texture::Decode("square", png);
  ASSERT_TRUE(texture);
  // The square covers pixels 4 to 7 on both axes. (3, 5) is one pixel away and (2, 2) two away
  // diagonally, so both turn red; (1, 5) is three away and stays black. The margin is four pixels
  // on every side, so the result is the same whichever way y runs.
  for (const auto& [x, y, red] : {std::tuple{5, 5, 255}, {3, 5, 255}, {2, 2, 255}, {1, 5, 0}, {0, 0, 0}}) {
    const Platform::Color c = texture->GetPixel(x, y);
    EXPECT_EQ(Platform::Color::Byte(c.r), red) << x << "," << y;
    // Bleeding may change only the hidden colour: of these points just (5, 5) lies in the square,
    // and the others must keep zero alpha.
    EXPECT_EQ(c.a, x == 5 ? 1 : 0) << x << "," << y;
  }
}

TEST(FruitArt, NineSliceBordersLeaveAMiddleToStretch) {
  const FontFace font(CONTENTGEN_UI_FONT);
  AtlasBuilder ui = AtlasCatalog::UIAtlas(font);
  std::string error;
  ASSERT_TRUE(ui.Build(error)) << error;
  for (const AtlasBuilder::Frame& f : ui.Frames()) {
    if (!f.hasBorder) continue;
    // The border array runs left, bottom, right, top.
    const int left = f.border[0], bottom = f.border[1], right = f.border[2], top = f.border[3];
    // The comparison is strict, so at least one column, and below one row, is left between the
    // borders.
    EXPECT_LT(left + right, f.w) << f.name;
    EXPECT_LT(top + bottom, f.h) << f.name;
  }
}

namespace {

// A square of one colour, or a disc (transparent corners).
AtlasBuilder::Render Swatch(int side, bool disc) {
  // The values are captured by copy because the builder calls this after Swatch has returned.
  return [side, disc](double scale) {
    const int px = static_cast<int>(std::lround(side * scale));
    Canvas canvas(px, px);
    cairo_set_source_rgba(canvas.Cr(), 0.2, 0.6, 0.3, 1);
    if (disc)
      cairo_arc(canvas.Cr(), px / 2.0, px / 2.0, px / 2.0, 0, 2 * M_PI);
    else
      cairo_rectangle(canvas.Cr(), 0, 0, px, px);
    cairo_fill(canvas.Cr());
    return canvas;
  };
}

TEST(AtlasPages, BeginPageSplitsTheAtlasAndTheTableListsThePages) {
  AtlasBuilder atlas("Split");
  atlas.BeginPage();  // before any sprite: no empty page
  atlas.Add("square", Swatch(40, false));
  atlas.Add("disc", Swatch(40, true));
  // The first page now holds two sprites, so this call does open a second one.
  atlas.BeginPage();
  atlas.Add("other", Swatch(30, false));
  std::string error;
  ASSERT_TRUE(atlas.Build(error)) << error;
  ASSERT_EQ(atlas.PageCount(), 2u);
  // File numbers start at 1 while page indexes start at 0.
  EXPECT_EQ(atlas.PageFile(0), "Split.1.png");
  EXPECT_EQ(atlas.PageFile(1), "Split.2.png");
  const auto& frames = atlas.Frames();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].page, 0);
  EXPECT_EQ(frames[1].page, 0);
  EXPECT_EQ(frames[2].page, 1);
  EXPECT_EQ(atlas.Page(1).Width(), 30) << "a page is as small as its sprites";
  EXPECT_TRUE(frames[0].opaque);
  EXPECT_FALSE(frames[1].opaque) << "a disc has transparent corners";

  const auto table = nlohmann::json::parse(atlas.FrameJson());
  EXPECT_EQ(table["pages"][1]["file"], "Split.2.png");
  EXPECT_EQ(table["frames"]["other"]["page"], 1);
  EXPECT_EQ(table["frames"]["square"]["opaque"], true);
  // The key is left out rather than written as false, so a reader of the table must take a missing
  // key as not opaque.
  EXPECT_FALSE(table["frames"]["disc"].contains("opaque"));

  AtlasBuilder single("Single");
  single.Add("square", Swatch(8, false));
  ASSERT_TRUE(single.Build(error)) << error;
  EXPECT_EQ(single.PageFile(0), "Single.png") << "one page keeps the atlas's own name";
  // A single page has no page list either; a reader has to allow for its absence.
  EXPECT_FALSE(nlohmann::json::parse(single.FrameJson()).contains("pages"));
}

}  // namespace
