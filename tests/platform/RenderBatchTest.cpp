// A frame held by the batch is drawn from its last opaque cover over the whole viewport: what lies
// under the cover is left out, everything else is drawn as it was given, and the pixels are those
// of drawing every call.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/RenderBatch.h"
#include "Platform/Render/SoftwareRenderer.h"

using namespace Platform;

namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 200;

// Mixes fully opaque texels with see-through ones, so leaving out or reordering a textured draw
// can change the blended pixels. Texel 17, at row 1 and column 1, gets red 629 % 256 = 117, green
// 0 because 1 + 1 is even, and alpha 120 because 17 is not a multiple of 3.
std::shared_ptr<const Texture> Checker(const std::string& name) {
  std::vector<uint8_t> rgba(16 * 16 * 4);
  for (int i = 0; i < 16 * 16; ++i) {
    rgba[static_cast<size_t>(i) * 4 + 0] = static_cast<uint8_t>((i * 37) % 256);
    rgba[static_cast<size_t>(i) * 4 + 1] = static_cast<uint8_t>(((i / 16 + i % 16) % 2) * 200);
    rgba[static_cast<size_t>(i) * 4 + 2] = 90;
    rgba[static_cast<size_t>(i) * 4 + 3] = static_cast<uint8_t>(i % 3 == 0 ? 255 : 120);
  }
  return Texture::FromPixels(name, 16, 16, std::move(rgba));
}

// The corners go round the perimeter, with texture coordinates from 0 to 1 across the quad. A null
// texture gives a plain fill.
void Quad(RenderBatch& batch, const std::shared_ptr<const Texture>& texture, float x0, float y0, float x1, float y1,
          Color color) {
  const Vertex corners[4] = {
      {x0, y0, color, 0, 0}, {x1, y0, color, 1, 0}, {x1, y1, color, 1, 1}, {x0, y1, color, 0, 1}};
  batch.AddQuad(texture, corners);
}

// Something textured, a clipped fill, then `cover` (null: none), then a sprite and a fill on top.
struct Scene {
  std::shared_ptr<const Texture> under = Checker("under");
  std::shared_ptr<const Texture> over = Checker("over");

  // The clip is popped before the cover is drawn, so a case's cover is limited only by a clip it
  // pushes itself.
  void Draw(RenderBatch& batch, const std::function<void(RenderBatch&)>& cover) const {
    Quad(batch, under, -10, -10, 130, 210, Color(1, 1, 1, 1));
    batch.PushClip(Rect(10, 10, 50, 60));
    Quad(batch, nullptr, 0, 0, 120, 200, Color(0.2f, 0.5f, 0.9f, 0.6f));
    batch.PopClip();
    // An empty std::function tests false here; calling it would throw.
    if (cover) cover(batch);
    Quad(batch, over, 30, 40, 90, 120, Color(1, 1, 1, 0.8f));
    Quad(batch, nullptr, 5, 150, 60, 190, Color(0.9f, 0.1f, 0.1f, 0.5f));
  }
};

std::vector<std::string> DrawnTextures(const NullRenderer& renderer) {
  std::vector<std::string> names;
  // A call without a texture has an empty name, listed as "fill" so that the tests can compare it
  // like the textured ones.
  for (const auto& call : renderer.calls()) names.push_back(call.texture.empty() ? "fill" : call.texture);
  return names;
}

struct CoverCase {
  const char* name;
  std::function<void(RenderBatch&)> cover;
  // Whether what was drawn before it is left out.
  bool hides;
};

// Alpha is exactly 1. The "not quite opaque" case repeats these shades with alpha 0.99, so opacity
// is all that sets it apart.
const Color kCream(1.0f, 0.95f, 0.84f, 1.0f);

void CoverQuad(RenderBatch& batch, float x0, float y0, float x1, float y1, Color color) {
  Quad(batch, nullptr, x0, y0, x1, y1, color);
}

// Each case that hides nothing misses a single condition of a cover, such as size, opacity, clip
// or flat colour. The pixel test runs the same list but ignores `hides`, since the picture must
// match either way.
std::vector<CoverCase> CoverCases() {
  return {
      {"exactly the viewport", [](RenderBatch& b) { CoverQuad(b, 0, 0, kWidth, kHeight, kCream); }, true},
      {"beyond the viewport", [](RenderBatch& b) { CoverQuad(b, -40, -5, kWidth + 3, kHeight + 90, kCream); }, true},
      {"under a clip around the viewport",
       [](RenderBatch& b) {
         b.PushClip(Rect(-1, -1, kWidth + 2, kHeight + 2));
         CoverQuad(b, 0, 0, kWidth, kHeight, kCream);
         b.PopClip();
       },
       true},
      {"a pixel short", [](RenderBatch& b) { CoverQuad(b, 0, 0, kWidth, kHeight - 1, kCream); }, false},
      {"not quite opaque",
       [](RenderBatch& b) { CoverQuad(b, 0, 0, kWidth, kHeight, Color(1.0f, 0.95f, 0.84f, 0.99f)); }, false},
      {"clipped to part of the viewport",
       [](RenderBatch& b) {
         b.PushClip(Rect(0, 0, kWidth, kHeight / 2));
         CoverQuad(b, 0, 0, kWidth, kHeight, kCream);
         b.PopClip();
       },
       false},
      {"textured (its texels may be see-through)",
       [](RenderBatch& b) { Quad(b, Checker("cover"), 0, 0, kWidth, kHeight, Color(1, 1, 1, 1)); }, false},
      {"shaded per corner",
       [](RenderBatch& b) {
         // All four corners are opaque and lie on the viewport's corners, but the third is black,
         // so the quad is not one flat colour.
         const Vertex corners[4] = {{0, 0, kCream, 0, 0},
                                    {kWidth, 0, kCream, 0, 0},
                                    {kWidth, kHeight, Color(0, 0, 0, 1), 0, 0},
                                    {0, kHeight, kCream, 0, 0}};
         b.AddQuad(nullptr, corners);
       },
       false},
      {"two triangles on the same side of a diagonal",
       [](RenderBatch& b) {
         // Both triangles leave the top of the viewport open: the point (60, 10) is in neither.
         // Yet the corners span the whole viewport, there are six indices, and the two areas of
         // 12000 add up to the full 24000, so neither bounds nor total area is enough to recognise
         // a cover.
         const Vertex corners[4] = {{0, 0, kCream, 0, 0},
                                    {kWidth, 0, kCream, 0, 0},
                                    {kWidth, kHeight, kCream, 0, 0},
                                    {0, kHeight, kCream, 0, 0}};
         const int indices[6] = {1, 2, 3, 0, 2, 3};
         b.AddTriangles(nullptr, corners, indices);
       },
       false},
  };
}

TEST(RenderBatchTest, HeldFrameLeavesOutOnlyWhatAnOpaqueCoverHides) {
  for (const CoverCase& c : CoverCases()) {
    SCOPED_TRACE(c.name);
    const Scene scene;
    // A new renderer for each case keeps the recorded calls of one case out of the next.
    NullRenderer renderer(kWidth, kHeight);
    renderer.Clear(Color(0, 0, 0, 1));
    RenderBatch& batch = renderer.batch();
    batch.BeginFrame();
    scene.Draw(batch, c.cover);
    batch.EndFrame();
    const std::vector<std::string> drawn = DrawnTextures(renderer);
    // Stops the test before `size() - 2` could wrap round on a shorter list.
    ASSERT_GE(drawn.size(), 2u);
    // The two draws after the cover are always there, last and in order.
    EXPECT_EQ(drawn[drawn.size() - 2], "over");
    EXPECT_EQ(drawn.back(), "fill");
    if (c.hides) {
      // The three are the cover, the sprite and the last fill; the textured quad and the clipped
      // fill under the cover are gone.
      ASSERT_EQ(drawn.size(), 3u);
      // Six indices make one quad. The clipped fill is untextured like the cover, so if it had
      // survived in the same call, only the index count would show it.
      EXPECT_EQ(renderer.calls().front().indices.size(), 6u) << "the cover alone, nothing under it";
    } else {
      EXPECT_EQ(drawn.front(), "under");
    }
  }
}

// Three untextured quads share one call, so the cut has to fall inside it: 18 indices become 12
// when the red fill goes.
TEST(RenderBatchTest, CoverWithinABatchOfFillsDropsTheFillsBeforeIt) {
  NullRenderer renderer(kWidth, kHeight);
  RenderBatch& batch = renderer.batch();
  batch.BeginFrame();
  CoverQuad(batch, 0, 0, 10, 10, Color(1, 0, 0, 1));
  CoverQuad(batch, 0, 0, kWidth, kHeight, kCream);
  CoverQuad(batch, 20, 20, 30, 30, Color(0, 1, 0, 1));
  batch.EndFrame();
  ASSERT_EQ(renderer.calls().size(), 1u);
  const auto& call = renderer.calls().front();
  ASSERT_EQ(call.indices.size(), 12u);
  // What is drawn is the cover and the fill after it, indexing the call's own vertices.
  EXPECT_EQ(call.vertices[static_cast<size_t>(call.indices[0])].x, 0);
  // This corner tells the cover from the dropped fill: both start at x 0, but the red fill's third
  // corner is at x 10 and the cover's is at 120.
  EXPECT_EQ(call.vertices[static_cast<size_t>(call.indices[2])].x, kWidth);
  EXPECT_EQ(call.vertices[static_cast<size_t>(call.indices[6])].x, 20);
}

TEST(RenderBatchTest, HeldFrameDrawsTheSamePixelsAsDrawingEveryCall) {
  for (const CoverCase& c : CoverCases()) {
    SCOPED_TRACE(c.name);
    const Scene scene;
    std::vector<uint8_t> pixels[2];
    // Pass 0 draws without holding and is the reference; pass 1 holds the frame. Both use the same
    // scene textures and the same clear colour, so holding is the only difference.
    for (int held = 0; held < 2; ++held) {
      SoftwareRenderer renderer(kWidth, kHeight);
      ASSERT_TRUE(renderer.valid());
      renderer.Clear(Color(0.1f, 0.1f, 0.1f, 1));
      RenderBatch& batch = renderer.batch();
      if (held) batch.BeginFrame();
      scene.Draw(batch, c.cover);
      if (held) batch.EndFrame();
      // Hands over whatever the batch still has before the frame is presented and read back; the
      // pass that does not hold has no EndFrame to do so.
      batch.Flush();
      renderer.Present();
      int width = 0;
      int height = 0;
      ASSERT_TRUE(renderer.ReadPixels(pixels[held], width, height));
    }
    // Compared byte for byte, with no tolerance for blending differences.
    EXPECT_TRUE(pixels[0] == pixels[1]);
  }
}

TEST(RenderBatchTest, DiscardForgetsAHeldFrame) {
  NullRenderer renderer(kWidth, kHeight);
  RenderBatch& batch = renderer.batch();
  batch.BeginFrame();
  Quad(batch, nullptr, 0, 0, 10, 10, Color(1, 0, 0, 1));
  // A flush while the frame is held must not draw: the call list is still empty after the discard
  // and the EndFrame that follows it.
  batch.Flush();
  batch.Discard();
  batch.EndFrame();
  EXPECT_TRUE(renderer.calls().empty());
  // Not holding any more: a flush draws at once.
  Quad(batch, nullptr, 0, 0, 10, 10, Color(1, 0, 0, 1));
  batch.Flush();
  EXPECT_EQ(renderer.calls().size(), 1u);
}

}  // namespace
