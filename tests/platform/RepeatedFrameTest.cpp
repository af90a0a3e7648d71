// A scene drawn again unchanged by SDL's software renderer gives the same pixels frame after
// frame: the renderer keeps what SDL made of turned copies, opaque stretched pictures and
// see-through meshes (from the second frame on) and draws the kept pixels instead, blending
// them itself where it can, which must be exactly what SDL itself would have drawn there, over
// whatever lies under them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "Platform/Render/SoftwareRenderer.h"

using namespace Platform;

namespace {

// A sprite sheet: an opaque picture (a smooth gradient with a few hard marks) in its left half and
// a round, soft-edged sprite in its right half.
constexpr int kSheetWidth = 256;
constexpr int kSheetHeight = 128;

std::vector<uint8_t> SheetPixels(int seed) {
  std::vector<uint8_t> rgba(static_cast<size_t>(kSheetWidth) * kSheetHeight * 4);
  for (int y = 0; y < kSheetHeight; ++y)
    for (int x = 0; x < kSheetWidth; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * kSheetWidth + x) * 4];
      if (x < 128) {
        p[0] = static_cast<uint8_t>(x * 2 + seed);
        p[1] = static_cast<uint8_t>(y * 2);
        p[2] = static_cast<uint8_t>((x * 7 + y * 3) % 256);
        p[3] = 255;
      } else {
        const double d = std::hypot(x - 192 + 0.5, y - 64 + 0.5);
        p[0] = static_cast<uint8_t>(200 - seed);
        p[1] = static_cast<uint8_t>(x % 16 < 8 ? 40 : 220);
        p[2] = static_cast<uint8_t>(y * 2);
        p[3] = static_cast<uint8_t>(std::clamp(255.0 * (60 - d) / 6, 0.0, 255.0));
      }
    }
  return rgba;
}

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
};

// One sprite of the sheet: the opaque picture or the round one, a centre, a size and an angle.
struct Sprite {
  bool round;
  float cx, cy, width, height, degrees;
  bool mirrored = false;
  Rgba color;
  // Each corner a shade of its own (SDL rasterises such a quad rather than copying it).
  bool shaded = false;
};

Sprite Round(float cx, float cy, float width, float height, float degrees, bool mirrored = false, Rgba color = {}) {
  return Sprite{true, cx, cy, width, height, degrees, mirrored, color};
}
Sprite Picture(float cx, float cy, float width, float height, Rgba color = {}) {
  return Sprite{false, cx, cy, width, height, 0, false, color};
}

void AddQuad(const Sprite& s, std::vector<Vertex>& vertices, std::vector<int>& indices) {
  const float u0 = s.round ? 0.5f : 0.0f, u1 = s.round ? 1.0f : 0.5f;
  const double turn = s.degrees * std::numbers::pi / 180.0;
  const float c = static_cast<float>(std::cos(turn)), n = static_cast<float>(std::sin(turn));
  const float hw = s.width / 2, hh = (s.mirrored ? -1.0f : 1.0f) * s.height / 2;
  const int base = static_cast<int>(vertices.size());
  float shade = 1.0f;
  for (const auto& [x, y, u, v] :
       {std::array<float, 4>{-hw, -hh, u0, 0}, {hw, -hh, u1, 0}, {hw, hh, u1, 1}, {-hw, hh, u0, 1}}) {
    const Color color(s.color.r * shade, s.color.g, s.color.b * shade, s.color.a);
    vertices.push_back({s.cx + x * c - y * n, s.cy + x * n + y * c, color, u, v});
    if (s.shaded) shade -= 0.15f;
  }
  for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
}

struct SceneCase {
  const char* name;
  std::vector<Sprite> sprites;
  std::optional<Rect> clip;
  std::optional<Rect> viewport;
  // A see-through gradient drawn first, under everything.
  bool ground = true;
  // The sprites as one mesh in one call (a panel's 9-slice), not one call each.
  bool oneCall = false;
};

SceneCase Scene(const char* name, std::vector<Sprite> sprites, std::optional<Rect> clip = std::nullopt,
                std::optional<Rect> viewport = std::nullopt, bool ground = true) {
  return SceneCase{name, std::move(sprites), clip, viewport, ground};
}

SceneCase Mesh(const char* name, std::vector<Sprite> sprites, std::optional<Rect> clip = std::nullopt,
               std::optional<Rect> viewport = std::nullopt) {
  SceneCase scene = Scene(name, std::move(sprites), clip, viewport);
  scene.oneCall = true;
  return scene;
}

// Three by three upright soft sprites side by side, each sharing its edges with its neighbours,
// as the pieces of a 9-slice do, shaded; `stretch` widens the middle column.
std::vector<Sprite> Panel(float left, float top, float side, float stretch, Rgba color = {}) {
  std::vector<Sprite> pieces;
  const float widths[3] = {side, side * stretch, side};
  for (int row = 0; row < 3; ++row) {
    float x = left;
    for (const float width : widths) {
      pieces.push_back(Round(x + width / 2, top + side * (row + 0.5f), width, side, 0, false, color));
      pieces.back().shaded = true;
      x += width;
    }
  }
  return pieces;
}

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

constexpr int kWidth = 320;
constexpr int kHeight = 480;

// Clears, lays a gradient with see-through corners under everything (unless told not to), then
// draws the sprites one call each.
void DrawScene(SoftwareRenderer& renderer, const Texture& sheet, const SceneCase& scene) {
  renderer.Clear(Color(0.1f, 0.2f, 0.3f, 1));
  const Vertex ground[4] = {{0, 0, Color(1, 0, 0, 0.5f), 0, 0},
                            {kWidth, 0, Color(0, 1, 0, 1), 0, 0},
                            {kWidth, kHeight, Color(0, 0, 1, 0.25f), 0, 0},
                            {0, kHeight, Color(1, 1, 1, 1), 0, 0}};
  const int quad[6] = {0, 1, 2, 0, 2, 3};
  if (scene.ground) renderer.DrawTriangles(nullptr, ground, quad);
  if (scene.viewport) renderer.SetViewport(*scene.viewport);
  if (scene.clip) renderer.SetClip(&*scene.clip);
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  for (const Sprite& sprite : scene.sprites) {
    AddQuad(sprite, vertices, indices);
    if (scene.oneCall) continue;
    renderer.DrawTriangles(&sheet, vertices, indices);
    vertices.clear();
    indices.clear();
  }
  if (scene.oneCall) renderer.DrawTriangles(&sheet, vertices, indices);
  renderer.Present();
}

std::vector<uint8_t> Pixels(SoftwareRenderer& renderer) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  EXPECT_TRUE(renderer.ReadPixels(rgba, w, h));
  return rgba;
}

size_t DifferentPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size()) / 4;
  size_t different = 0;
  for (size_t i = 0; i < a.size(); i += 4)
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3]) ++different;
  return different;
}

class RepeatedFrames : public ::testing::TestWithParam<SceneCase> {};

TEST_P(RepeatedFrames, DrawTheSamePixelsAsTheFirst) {
  auto sheet = Texture::FromPixels("sheet", kSheetWidth, kSheetHeight, SheetPixels(0));
  ASSERT_NE(sheet, nullptr);
  SoftwareRenderer renderer(kWidth, kHeight);
  ASSERT_TRUE(renderer.valid());
  DrawScene(renderer, *sheet, GetParam());
  const std::vector<uint8_t> first = Pixels(renderer);
  // The second frame keeps what it draws, the later ones draw what was kept.
  for (int frame = 2; frame <= 4; ++frame) {
    DrawScene(renderer, *sheet, GetParam());
    EXPECT_EQ(DifferentPixels(Pixels(renderer), first), 0u) << "frame " << frame;
  }
}

const Rgba kTint{1.0f, 0.6f, 0.3f, 0.7f};

INSTANTIATE_TEST_SUITE_P(
    Scenes, RepeatedFrames,
    ::testing::Values(
        Scene("TurnedRoundSprites", {Round(100, 100, 90, 90, 17.3f), Round(200, 150, 61, 47, -41),
                                     Round(150, 300, 120, 120, 133.5f), Round(250, 400, 90, 90, 63)}),
        Scene("QuarterAndHalfTurns",
              {Round(80, 80, 64, 40, 90), Round(200, 200, 64, 40, 180), Round(100, 380, 50, 70, -90)}),
        Scene("MirroredAndTinted", {Round(160, 240, 100, 80, 23, true), Round(90, 120, 70, 70, -12, false, kTint),
                                    Round(250, 100, 100, 80, 23), Round(230, 330, 70, 70, -12)}),
        // Half out of the screen on every side: SDL rounds the corners of such copies towards
        // zero, past the left and top edges too.
        Scene("PastTheEdges", {Round(10.4f, 200, 80, 80, 31), Round(200, 5.7f, 90, 60, -20),
                               Round(-3.2f, -8.9f, 70, 70, 60), Round(315, 470, 60, 60, 15)}),
        Scene("Clipped", {Round(150, 150, 120, 120, 25), Picture(160, 240, 200, 200)}, Rect(60, 90, 170, 200)),
        Scene("CutByEveryEdgeOfTheClip", {Round(70, 100, 120, 120, 25), Round(215, 280, 90, 90, -35)},
              Rect(60, 90, 170, 200)),
        Scene("InAViewport", {Round(50, 60, 80, 80, 40), Picture(100, 100, 150, 120)}, std::nullopt,
              Rect(37, 51, 240, 300)),
        Scene("CutByEveryEdgeOfTheViewport", {Round(10, 15, 80, 80, 40), Round(235, 290, 70, 90, 75)}, std::nullopt,
              Rect(37, 51, 240, 300)),
        // An opaque picture stretched over the whole screen hides the clear; under a clip, in a
        // viewport or short of the edges it does not.
        Scene("OpaqueBackdrop", {Picture(kWidth / 2.0f, kHeight / 2.0f, kWidth, kHeight), Round(160, 200, 90, 90, 10)},
              std::nullopt, std::nullopt, false),
        Scene("OpaqueBackdropClipped", {Picture(kWidth / 2.0f, kHeight / 2.0f, kWidth, kHeight)},
              Rect(20, 30, 200, 300), std::nullopt, false),
        Scene("OpaqueBackdropInAViewport", {Picture(kWidth / 2.0f, kHeight / 2.0f, kWidth, kHeight)}, std::nullopt,
              Rect(10, 0, kWidth - 10, kHeight), false),
        Scene("OpaquePictureShortOfTheEdges", {Picture(kWidth / 2.0f, kHeight / 2.0f, kWidth - 2, kHeight)},
              std::nullopt, std::nullopt, false),
        Scene("StretchedPastTheScreen", {Picture(150, 260, 500, 700)}, std::nullopt, std::nullopt, false),
        Scene("UprightSoftSpriteAndTintedPicture", {Round(120, 140, 150, 150, 0), Picture(200, 300, 100, 140, kTint)}),
        // See-through meshes: kept where no pixel is drawn twice, blended as SDL blends them.
        Mesh("SeeThroughPanel", Panel(20, 30, 60, 2.3f)),
        Mesh("TintedSeeThroughPanel", Panel(35.5f, 120.25f, 45, 1.7f, kTint)),
        Mesh("SeeThroughPanelClipped", Panel(10, 50, 70, 2), Rect(40, 70, 150, 160)),
        Mesh("SeeThroughPanelInAViewport", Panel(10, 50, 70, 2), std::nullopt, Rect(23, 41, 250, 300)),
        Mesh("SeeThroughPanelPastTheEdges", Panel(-40, -25, 80, 3)),
        // Rectangles of one colour SDL copies rather than rasterises.
        Mesh("SeeThroughRectangles", {Round(100, 100, 80, 60, 0), Round(180, 100, 80, 60, 0, false, kTint)})));

// Shaded soft pieces, the first of them twice.
std::vector<Sprite> PiecesOneTwice() {
  std::vector<Sprite> pieces = {Round(100, 100, 80, 60, 0), Round(100, 100, 80, 60, 0), Round(180, 100, 80, 60, 0)};
  for (Sprite& piece : pieces) piece.shaded = true;
  return pieces;
}

// A piece drawn twice in one mesh blends twice where it is drawn twice: a soft one, and a faint one
// (alpha 1 everywhere, which blends to next to nothing over nothing).
TEST(RepeatedFramesOfAMesh, BlendAPieceDrawnTwiceTwice) {
  std::vector<uint8_t> faint(static_cast<size_t>(kSheetWidth) * kSheetHeight * 4, 255);
  for (size_t i = 3; i < faint.size(); i += 4) faint[i] = 1;
  const std::pair<const char*, std::vector<uint8_t>> sheets[] = {{"soft", SheetPixels(0)}, {"faint", faint}};
  for (const auto& [name, pixels] : sheets) {
    auto sheet = Texture::FromPixels(name, kSheetWidth, kSheetHeight, pixels);
    ASSERT_NE(sheet, nullptr);
    SoftwareRenderer renderer(kWidth, kHeight);
    const SceneCase scene = Mesh("Twice", PiecesOneTwice());
    DrawScene(renderer, *sheet, scene);
    const std::vector<uint8_t> first = Pixels(renderer);
    for (int frame = 2; frame <= 3; ++frame) {
      DrawScene(renderer, *sheet, scene);
      EXPECT_EQ(DifferentPixels(Pixels(renderer), first), 0u) << name << ", frame " << frame;
    }
  }
}

// A picture whose pixels change is drawn anew, not as what was kept of it.
TEST(RepeatedFramesOfAChangedTexture, ShowItsNewPixels) {
  const SceneCase scene =
      Scene("Backdrop", {Picture(kWidth / 2.0f, kHeight / 2.0f, kWidth, kHeight), Round(160, 200, 90, 90, 10)});
  auto sheet = Texture::FromPixels("sheet", kSheetWidth, kSheetHeight, SheetPixels(0));
  auto changed = Texture::FromPixels("changed", kSheetWidth, kSheetHeight, SheetPixels(60));
  SoftwareRenderer renderer(kWidth, kHeight), reference(kWidth, kHeight);
  DrawScene(reference, *changed, scene);
  for (int frame = 0; frame < 3; ++frame) DrawScene(renderer, *sheet, scene);
  ASSERT_TRUE(sheet->SetPixels(SheetPixels(60)));
  DrawScene(renderer, *sheet, scene);
  EXPECT_EQ(DifferentPixels(Pixels(renderer), Pixels(reference)), 0u);
}

// A clear with nothing drawn after it still shows, read back or saved.
TEST(HeldBackClear, ShowsWhenNothingIsDrawnAfterIt) {
  SoftwareRenderer renderer(8, 8);
  renderer.Clear(Color(1, 0, 0, 1));
  const std::vector<uint8_t> pixels = Pixels(renderer);
  ASSERT_EQ(pixels.size(), 8u * 8 * 4);
  EXPECT_EQ(pixels[0], 255);
  EXPECT_EQ(pixels[1], 0);
  EXPECT_EQ(pixels[3], 255);
}

}  // namespace
