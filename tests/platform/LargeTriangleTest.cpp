// Large textured triangles drawn by SDL's software renderer (headless screenshots, and the window
// on machines without a GPU): every pixel comes from the sprite's own texels, mapped where they
// belong, however far the sprite is stretched, turned or pushed past the screen's edge.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Platform/Render/SoftwareRenderer.h"
#include "Platform/Render/TriangleSplitter.h"

using namespace Platform;

namespace {

// An atlas page the size of the UI atlas, blue everywhere but for a sprite of four quadrants:
// red top left, green top right, yellow bottom left, white bottom right.
constexpr int kPageWidth = 1690;
constexpr int kPageHeight = 1600;

struct Region {
  int x, y, w, h;
};
constexpr Region kMiddle{700, 650, 300, 300};
constexpr Region kFarCorner{kPageWidth - 300, kPageHeight - 300, 300, 300};

struct Rgb {
  int r, g, b;
};
constexpr Rgb kQuadrant[4] = {{255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {255, 255, 255}};
constexpr Rgb kElsewhere{0, 0, 255};

std::shared_ptr<Texture> Page(const Region& sprite) {
  std::vector<uint8_t> rgba(static_cast<size_t>(kPageWidth) * kPageHeight * 4);
  for (int y = 0; y < kPageHeight; ++y)
    for (int x = 0; x < kPageWidth; ++x) {
      Rgb c = kElsewhere;
      if (x >= sprite.x && x < sprite.x + sprite.w && y >= sprite.y && y < sprite.y + sprite.h)
        c = kQuadrant[(y >= sprite.y + sprite.h / 2 ? 2 : 0) + (x >= sprite.x + sprite.w / 2 ? 1 : 0)];
      uint8_t* p = &rgba[(static_cast<size_t>(y) * kPageWidth + x) * 4];
      p[0] = static_cast<uint8_t>(c.r);
      p[1] = static_cast<uint8_t>(c.g);
      p[2] = static_cast<uint8_t>(c.b);
      p[3] = 255;
    }
  auto page = Texture::FromPixels("page", kPageWidth, kPageHeight, std::move(rgba));
  page->filterMode = Texture::FilterMode::Point;
  return page;
}

// The sprite drawn as one quad: corners top left, top right, bottom right, bottom left.
struct Quad {
  float cx, cy, width, height, degrees;
};

struct DrawCase {
  const char* name;
  int screenWidth, screenHeight;
  Quad quad;
  Region sprite;
  // The two triangles: along the diagonal from the top left (as the canvas batches a quad) or
  // along the other one (which SDL cannot take for a plain rectangle copy).
  bool otherDiagonal;
  bool mirrored;
  // Bottom corners tinted to half grey.
  bool tinted;
  // Sampled smoothly (turned one-colour sprites go to SDL as filtered copies).
  bool filtered = false;
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class LargeTriangles : public ::testing::TestWithParam<DrawCase> {};

TEST_P(LargeTriangles, EveryPixelComesFromTheSpritesOwnTexelsWhereTheyBelong) {
  const DrawCase& c = GetParam();
  const auto page = Page(c.sprite);
  if (c.filtered) page->filterMode = Texture::FilterMode::Bilinear;
  const float rad = c.quad.degrees * 3.14159265f / 180;
  // Unit vectors along the quad's width and height, on screen.
  const float ux = std::cos(rad), uy = std::sin(rad);
  const float vx = -std::sin(rad), vy = std::cos(rad);
  const float ox = c.quad.cx - ux * c.quad.width / 2 - vx * c.quad.height / 2;
  const float oy = c.quad.cy - uy * c.quad.width / 2 - vy * c.quad.height / 2;
  auto at = [&](float s, float t) {
    return std::array<float, 2>{ox + ux * c.quad.width * s + vx * c.quad.height * t,
                                oy + uy * c.quad.width * s + vy * c.quad.height * t};
  };
  float u0 = static_cast<float>(c.sprite.x) / kPageWidth;
  float u1 = static_cast<float>(c.sprite.x + c.sprite.w) / kPageWidth;
  if (c.mirrored) std::swap(u0, u1);
  const float vTop = static_cast<float>(c.sprite.y) / kPageHeight;
  const float vBottom = static_cast<float>(c.sprite.y + c.sprite.h) / kPageHeight;
  const Color bottomTint = c.tinted ? Color(0.5f, 0.5f, 0.5f) : Color::White();
  const std::array<float, 2> tl = at(0, 0), tr = at(1, 0), br = at(1, 1), bl = at(0, 1);
  const Vertex corners[4] = {{tl[0], tl[1], Color::White(), u0, vTop},
                             {tr[0], tr[1], Color::White(), u1, vTop},
                             {br[0], br[1], bottomTint, u1, vBottom},
                             {bl[0], bl[1], bottomTint, u0, vBottom}};
  const std::array<int, 6> alongTopLeft{0, 1, 2, 0, 2, 3};
  const std::array<int, 6> alongTopRight{0, 1, 3, 1, 2, 3};

  SoftwareRenderer renderer(c.screenWidth, c.screenHeight);
  ASSERT_TRUE(renderer.valid());
  renderer.Clear(Color::Black());
  renderer.DrawTriangles(page.get(), corners, c.otherDiagonal ? alongTopRight : alongTopLeft);
  renderer.Present();
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(renderer.ReadPixels(rgba, w, h));

  // Pixels within this many of the sprite's outline may go either way; near a quadrant's edge, a
  // texel more (the rasteriser rounds texel coordinates at every corner).
  constexpr float kMargin = 2;
  const float ms = kMargin / c.quad.width;
  const float mt = kMargin / c.quad.height;
  const float seamS = ms + 1.0f / static_cast<float>(c.sprite.w);
  const float seamT = mt + 1.0f / static_cast<float>(c.sprite.h);
  int wrong = 0;
  std::string first;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Where the pixel's centre lies on the quad, 0..1 across and down.
      const float dx = x + 0.5f - ox, dy = y + 0.5f - oy;
      const float s = (dx * ux + dy * uy) / c.quad.width;
      const float t = (dx * vx + dy * vy) / c.quad.height;
      Rgb want{0, 0, 0};
      float shade = 1;
      if (s > ms && s < 1 - ms && t > mt && t < 1 - mt) {
        if (std::fabs(s - 0.5f) < seamS || std::fabs(t - 0.5f) < seamT) continue;
        const bool right = c.mirrored ? s < 0.5f : s > 0.5f;
        want = kQuadrant[(t > 0.5f ? 2 : 0) + (right ? 1 : 0)];
        if (c.tinted) shade = 1 - 0.5f * t;
      } else if (!(s < -ms || s > 1 + ms || t < -mt || t > 1 + mt)) {
        continue;
      }
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      const int tolerance = c.tinted ? 12 : 3;
      if (std::abs(p[0] - want.r * shade) > tolerance || std::abs(p[1] - want.g * shade) > tolerance ||
          std::abs(p[2] - want.b * shade) > tolerance) {
        if (wrong++ == 0)
          first =
              std::to_string(x) + "," + std::to_string(y) + " is " + std::to_string(p[0]) + "," + std::to_string(p[1]) +
              "," + std::to_string(p[2]) + " instead of " + std::to_string(static_cast<int>(want.r * shade)) + "," +
              std::to_string(static_cast<int>(want.g * shade)) + "," + std::to_string(static_cast<int>(want.b * shade));
      }
    }
  EXPECT_EQ(wrong, 0) << "first: " << first;
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, LargeTriangles,
    ::testing::Values(
        DrawCase{"SmallSprite", 400, 400, {200, 200, 200, 160, 0}, kMiddle, false, false, false},
        DrawCase{"SmallSpriteOtherDiagonal", 400, 400, {200, 200, 200, 160, 0}, kMiddle, true, false, false},
        DrawCase{"PanelCentreStretched", 1080, 2340, {540, 1170, 860, 1220, 0}, kMiddle, true, false, false},
        DrawCase{"FullScreenBackdrop", 1080, 2340, {540, 1170, 1080, 2340, 0}, kMiddle, false, false, false},
        DrawCase{
            "FullScreenBackdropOtherDiagonal", 1080, 2340, {540, 1170, 1080, 2340, 0}, kMiddle, true, false, false},
        DrawCase{"TurnedPastTheEdges", 1080, 2340, {300, 400, 1400, 1400, 20}, kMiddle, false, false, false},
        DrawCase{
            "TurnedAndScaledBeyondTheScreen", 1080, 2340, {540, 1170, 6000, 9000, -7}, kMiddle, false, false, false},
        DrawCase{"Mirrored", 1080, 2340, {540, 1000, 900, 900, 0}, kMiddle, false, true, false},
        DrawCase{"FromThePagesFarCorner", 1080, 2340, {540, 1170, 1080, 1080, 0}, kFarCorner, true, false, false},
        DrawCase{"TintedTowardsTheBottom", 1080, 2340, {540, 1170, 1000, 2000, 0}, kMiddle, true, false, true},
        DrawCase{"FilteredTurned", 400, 400, {200, 200, 200, 160, 25}, kMiddle, false, false, false, true},
        DrawCase{"FilteredTurnedOtherDiagonal", 400, 400, {200, 200, 150, 240, -40}, kMiddle, true, false, false, true},
        DrawCase{"FilteredTurnedMirrored", 400, 400, {190, 210, 220, 180, 110}, kMiddle, false, true, false, true},
        DrawCase{
            "FilteredTurnedPastTheEdges", 1080, 2340, {300, 400, 1400, 1400, 20}, kMiddle, false, false, false, true},
        DrawCase{"FilteredTurnedBeyondTheScreen",
                 1080,
                 2340,
                 {540, 1170, 6000, 9000, -7},
                 kMiddle,
                 false,
                 false,
                 false,
                 true},
        DrawCase{"FilteredTurnedAndTinted", 1080, 2340, {540, 1170, 700, 900, 15}, kMiddle, true, false, true, true}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

// The pieces of cut triangles meet edge to edge: every inner edge is shared by two pieces
// (a corner of one piece in the middle of another's edge would leave pinholes), and the pieces
// cover the triangles exactly.
TEST(TriangleSplitter, PiecesOfNeighbouringTrianglesMeetEdgeToEdge) {
  const Vertex quad[4] = {{320, 30, Color::White(), 0.1f, 0.1f},
                          {1800, 260, Color::White(), 0.9f, 0.1f},
                          {1510, 2100, Color::Black(), 0.9f, 0.9f},
                          {30, 1870, Color::Black(), 0.1f, 0.9f}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  TriangleSplitter splitter;
  ASSERT_TRUE(splitter.Split(quad, indices, 2048, 2048, 1900, 2200));
  const auto v = splitter.vertices();
  const auto ix = splitter.indices();
  ASSERT_GT(ix.size(), 12u);
  const double texel = 0.9 * 2048 + 1;
  std::map<std::array<float, 4>, int> directed;
  double area = 0;
  for (size_t t = 0; t + 2 < ix.size(); t += 3) {
    const Vertex& a = v[static_cast<size_t>(ix[t])];
    const Vertex& b = v[static_cast<size_t>(ix[t + 1])];
    const Vertex& c = v[static_cast<size_t>(ix[t + 2])];
    EXPECT_TRUE(TriangleSplitter::Fits(a, b, c, texel)) << "piece " << t / 3;
    area += ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2.0;
    for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) ++directed[{p.x, p.y, q.x, q.y}];
  }
  const double quadArea = 1480.0 * 1840 + 230.0 * 290;  // |(tr - tl) x (bl - tl)|
  EXPECT_NEAR(area, quadArea, quadArea * 1e-5);
  // An edge without its reverse must lie on the quad's outline.
  auto onOutline = [&](float x, float y) {
    for (int i = 0; i < 4; ++i) {
      const Vertex& p = quad[i];
      const Vertex& q = quad[(i + 1) % 4];
      const double cross = (static_cast<double>(q.x) - p.x) * (y - p.y) - (static_cast<double>(q.y) - p.y) * (x - p.x);
      const double length = std::hypot(q.x - p.x, q.y - p.y);
      if (std::fabs(cross) / length < 0.01) return true;
    }
    return false;
  };
  for (const auto& [edge, count] : directed) {
    EXPECT_EQ(count, 1);
    if (directed.count({edge[2], edge[3], edge[0], edge[1]})) continue;
    EXPECT_TRUE(onOutline(edge[0], edge[1]) && onOutline(edge[2], edge[3]))
        << "edge " << edge[0] << "," << edge[1] << " - " << edge[2] << "," << edge[3] << " has no neighbour";
  }
}

// What is handed on untouched: triangles within the bound, and upright one-colour rectangles
// that SDL draws as a scaled copy (which has no bound); the rest is cut.
struct SplitCase {
  const char* name;
  float width, height, degrees;
  bool otherDiagonal;
  Color bottomTint;
  bool cut;
};

TEST(TriangleSplitter, CutsOnlyWhatTheRasteriserWouldGetWrong) {
  const SplitCase cases[] = {
      {"a small sprite", 300, 300, 0, false, Color::White(), false},
      {"a small sprite, other diagonal", 300, 300, 0, true, Color::White(), false},
      {"a full-screen upright rectangle", 1080, 2340, 0, false, Color::White(), false},
      {"a full-screen rectangle along the other diagonal", 1080, 2340, 0, true, Color::White(), true},
      {"a full-screen rectangle shaded to the bottom", 1080, 2340, 0, false, Color(0.5f, 0.5f, 0.5f), true},
      {"a full-screen rectangle turned a little", 1080, 2340, 3, false, Color::White(), true},
  };
  for (const SplitCase& c : cases) {
    const float rad = c.degrees * 3.14159265f / 180;
    auto at = [&](float s, float t) {
      const float x = c.width * s, y = c.height * t;
      return std::array<float, 2>{x * std::cos(rad) - y * std::sin(rad), x * std::sin(rad) + y * std::cos(rad)};
    };
    const auto tl = at(0, 0), tr = at(1, 0), br = at(1, 1), bl = at(0, 1);
    const Vertex quad[4] = {{tl[0], tl[1], Color::White(), 0.5f, 0.4f},
                            {tr[0], tr[1], Color::White(), 0.7f, 0.4f},
                            {br[0], br[1], c.bottomTint, 0.7f, 0.6f},
                            {bl[0], bl[1], c.bottomTint, 0.5f, 0.6f}};
    const int alongTopLeft[6] = {0, 1, 2, 0, 2, 3};
    const int alongTopRight[6] = {0, 1, 3, 1, 2, 3};
    TriangleSplitter splitter;
    EXPECT_EQ(splitter.Split(quad, c.otherDiagonal ? alongTopRight : alongTopLeft, 1690, 1600, 1080, 2340), c.cut)
        << c.name;
  }
}

}  // namespace

// A turned sprite drawn smoothly shows soft edges, as the window draws it: pixels between the
// sprite and what lies under it. Unfiltered, every pixel is one or the other.
TEST(TurnedSprites, HaveSoftEdgesOnlyWhenFiltered) {
  constexpr int kSide = 64;
  std::vector<uint8_t> rgba(static_cast<size_t>(kSide) * kSide * 4, 255);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      if (x < 8 || y < 8 || x >= kSide - 8 || y >= kSide - 8) rgba[(static_cast<size_t>(y) * kSide + x) * 4 + 3] = 0;
  for (bool filtered : {true, false}) {
    auto texture = Texture::FromPixels("square", kSide, kSide, rgba);
    texture->filterMode = filtered ? Texture::FilterMode::Bilinear : Texture::FilterMode::Point;
    const float c = std::cos(0.5f) * 25, s = std::sin(0.5f) * 25;
    const Vertex quad[4] = {{100 - c + s, 100 - s - c, Color::White(), 0, 0},
                            {100 + c + s, 100 + s - c, Color::White(), 1, 0},
                            {100 + c - s, 100 + s + c, Color::White(), 1, 1},
                            {100 - c - s, 100 - s + c, Color::White(), 0, 1}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SoftwareRenderer renderer(200, 200);
    ASSERT_TRUE(renderer.valid());
    renderer.Clear(Color::Black());
    renderer.DrawTriangles(texture.get(), quad, indices);
    renderer.Present();
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer.ReadPixels(pixels, w, h));
    int between = 0, lit = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
      if (pixels[i] > 16 && pixels[i] < 240) ++between;
      lit += pixels[i];
    }
    // The square's 37.5 px sides, turned: about 150 px of outline.
    if (filtered) {
      EXPECT_GT(between, 100);
    } else {
      EXPECT_EQ(between, 0);
    }
    // Either way the square covers its area (37.5 px squared), within the outline's width.
    EXPECT_NEAR(lit / 255.0, 37.5 * 37.5, 37.5 * 4 * 1.5) << (filtered ? "filtered" : "unfiltered");
  }
}

// Quads that meet along an edge are one mesh (a sliced plank): drawn as separate smooth copies
// their soft edges would show the background through a seam, so they stay whole triangles.
TEST(TurnedSprites, PiecesOfOneMeshShowNoSeam) {
  constexpr int kSide = 32;
  auto texture = Texture::FromPixels("opaque", kSide, kSide, std::vector<uint8_t>(kSide * kSide * 4, 255));
  texture->filterMode = Texture::FilterMode::Bilinear;
  const float c = std::cos(0.5f), s = std::sin(0.5f);
  // Two 60 x 40 pieces side by side, turned about (150, 150).
  auto at = [&](float x, float y) { return std::array<float, 2>{150 + x * c - y * s, 150 + x * s + y * c}; };
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  for (int piece = 0; piece < 2; ++piece) {
    const float x0 = piece == 0 ? -60.0f : 0.0f, x1 = x0 + 60;
    const int base = static_cast<int>(vertices.size());
    for (const auto& [x, y, u, v] :
         {std::array<float, 4>{x0, -20, 0, 0}, {x1, -20, 1, 0}, {x1, 20, 1, 1}, {x0, 20, 0, 1}}) {
      const auto p = at(x, y);
      vertices.push_back({p[0], p[1], Color::White(), u, v});
    }
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
  }
  SoftwareRenderer renderer(300, 300);
  ASSERT_TRUE(renderer.valid());
  renderer.Clear(Color::Black());
  renderer.DrawTriangles(texture.get(), vertices, indices);
  renderer.Present();
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(renderer.ReadPixels(pixels, w, h));
  // Along the edge where the pieces meet, well inside the mesh, everything is white.
  for (float y = -15; y <= 15; y += 1) {
    const auto p = at(0, y);
    const auto px = static_cast<size_t>(p[0]), py = static_cast<size_t>(p[1]);
    EXPECT_GE(pixels[(py * static_cast<size_t>(w) + px) * 4], 250) << "at " << px << "," << py;
  }
}
