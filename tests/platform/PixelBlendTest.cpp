// The software renderer blends kept pictures into its surface itself, rows at a time: each blend
// must give the very bytes SDL's own blend gives, for every alpha, over any ground, at any width
// (four texels a step and the rest one by one).
#include "Platform/Render/PixelBlend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

using namespace Platform;

namespace {

// Texels with every alpha, runs of clear and of opaque ones (which take their own paths), and
// random colours.
std::vector<uint32_t> Texels(int width, int height, unsigned seed) {
  // A fixed seed gives the same texels on each run, so a failure can be repeated.
  std::mt19937 random(seed);
  std::vector<uint32_t> texels(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < texels.size(); ++i) {
    const uint32_t colour = random() & 0xffffff;
    // The pattern repeats every 32 texels: eight clear, eight opaque, then sixteen whose alpha is
    // the index modulo 256. Texel 20 is in run 2 and gets alpha 20; texel 40 is in run 1 and gets
    // 255. Eight in a row within a row of the picture always hold one whole step of four.
    const size_t run = (i / 8) % 4;
    const uint32_t alpha = run == 0 ? 0 : run == 1 ? 255 : static_cast<uint32_t>(i % 256);
    texels[i] = (alpha << 24) | colour;
  }
  return texels;
}

// Alpha is random here too, so the blend's result in the target's alpha channel is compared as
// well as its colours.
std::vector<uint32_t> Ground(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint32_t> ground(static_cast<size_t>(width) * height);
  for (uint32_t& pixel : ground) pixel = static_cast<uint32_t>(random());
  return ground;
}

// Copies row by row because a surface's pitch may be wider than its pixels. Returns null if SDL
// cannot make the surface, so callers check it, and they free it.
SDL_Surface* SurfaceOf(const std::vector<uint32_t>& pixels, int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; surface && y < height; ++y)
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, &pixels[static_cast<size_t>(y) * width],
                static_cast<size_t>(width) * 4);
  return surface;
}

// Drops any padding at the row ends, so the result lines up with the packed vectors the tests
// blend into.
std::vector<uint32_t> PixelsOf(SDL_Surface* surface) {
  std::vector<uint32_t> pixels(static_cast<size_t>(surface->w) * surface->h);
  for (int y = 0; y < surface->h; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * surface->w],
                static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, static_cast<size_t>(surface->w) * 4);
  return pixels;
}

// Gives one count instead of a failure per pixel. The second vector must be at least as long as
// the first, whose size sets the loop.
size_t Different(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  size_t different = 0;
  for (size_t i = 0; i < a.size(); ++i) different += a[i] != b[i] ? 1 : 0;
  return different;
}

// Widths below one step of four (1, 3), exact steps (4, 64), and steps with a rest: 7 is 4 + 3,
// and 257 is 64 steps and one texel.
constexpr int kWidths[] = {1, 3, 4, 7, 64, 257};

TEST(PixelBlend, OverGivesSdlsBlendedCopyAtEveryWidth) {
  EXPECT_TRUE(PixelBlend::MatchesSdlCopies());
  for (const int width : kWidths) {
    // Keeps each picture above 300 texels: width 1 gets 302 rows, width 257 gets 3 rows, or 771
    // texels.
    const int height = 300 / width + 2;
    const std::vector<uint32_t> texels = Texels(width, height, static_cast<unsigned>(width));
    const std::vector<uint32_t> ground = Ground(width, height, static_cast<unsigned>(width) + 100);
    SDL_Surface* source = SurfaceOf(texels, width, height);
    SDL_Surface* target = SurfaceOf(ground, width, height);
    ASSERT_TRUE(source && target);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    ASSERT_EQ(SDL_BlitSurface(source, nullptr, target, nullptr), 0);
    // Starts from the same ground SDL blended onto, so any difference comes from the blend itself.
    std::vector<uint32_t> ours = ground;
    PixelBlend::Over(texels.data(), static_cast<size_t>(width), ours.data(), static_cast<size_t>(width), width, height);
    EXPECT_EQ(Different(ours, PixelsOf(target)), 0u) << "width " << width;
    SDL_FreeSurface(source);
    SDL_FreeSurface(target);
  }
}

// SDL's triangle rasteriser (a triangle that is not half of a rectangle, which SDL would copy),
// blended over a ground, against PremultipliedOver of what it draws unblended.
TEST(PixelBlend, PremultipliedOverGivesSdlsBlendedTriangles) {
  EXPECT_TRUE(PixelBlend::MatchesSdlTriangles());
  constexpr int kSide = 97;
  const std::vector<uint32_t> ground = Ground(kSide, kSide, 7);
  // Clear black, so pixels the triangle does not touch stay zero and add nothing when they are
  // laid over the ground later.
  const std::vector<uint32_t> nothing(static_cast<size_t>(kSide) * kSide, 0);
  SDL_Surface* picture = SurfaceOf(Texels(kSide, kSide, 3), kSide, kSide);
  SDL_Surface* blendedOn = SurfaceOf(ground, kSide, kSide);
  SDL_Surface* unblendedOn = SurfaceOf(nothing, kSide, kSide);
  ASSERT_TRUE(picture && blendedOn && unblendedOn);
  for (SDL_Surface* on : {blendedOn, unblendedOn}) {
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(on);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    ASSERT_TRUE(renderer && texture);
    // The same triangle is drawn twice: blended onto the ground as the reference, and unblended to
    // catch the raw texels the rasteriser picks.
    SDL_SetTextureBlendMode(texture, on == blendedOn ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // The tint lowers green and blue but has full alpha, so the texture's own alpha decides the
    // blend.
    const SDL_Color tint{255, 230, 200, 255};
    const SDL_Vertex triangle[3] = {{{2, 1}, tint, {0, 0}}, {{96, 20}, tint, {1, 0.2f}}, {{30, 95}, tint, {0.3f, 1}}};
    ASSERT_EQ(SDL_RenderGeometry(renderer, texture, triangle, 3, nullptr, 0), 0);
    // SDL queues render commands; the flush makes the triangle reach the surface before its pixels
    // are read.
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
  }
  std::vector<uint32_t> drawn = PixelsOf(unblendedOn);
  // The unblended drawing holds plain colours, while PremultipliedOver expects colours already
  // multiplied by their alpha.
  for (uint32_t& texel : drawn) texel = PixelBlend::Premultiplied(texel);
  std::vector<uint32_t> ours = ground;
  PixelBlend::PremultipliedOver(drawn.data(), kSide, ours.data(), kSide, kSide, kSide);
  EXPECT_EQ(Different(ours, PixelsOf(blendedOn)), 0u);
  for (SDL_Surface* surface : {picture, blendedOn, unblendedOn}) SDL_FreeSurface(surface);
}

// Every alpha over every ground value, four texels a step: target * (255 - alpha) / 255 exactly.
TEST(PixelBlend, PremultipliedOverDividesExactly) {
  std::vector<uint32_t> source, target;
  for (uint32_t alpha = 0; alpha < 256; ++alpha)
    for (uint32_t value = 0; value < 256; ++value) {
      // The source colour is black, so the result's colour is only what remains of the ground.
      source.push_back(alpha << 24);
      // Repeats the value in all four bytes, so 0x80 becomes 0x80808080 and each channel has the
      // same expected result.
      target.push_back(value * 0x01010101u);
    }
  // The blend overwrites target, so the values before it are kept for working out the expected
  // result.
  const std::vector<uint32_t> ground = target;
  const int width = static_cast<int>(source.size());
  PixelBlend::PremultipliedOver(source.data(), source.size(), target.data(), target.size(), width, 1);
  size_t wrong = 0;
  for (size_t i = 0; i < source.size(); ++i) {
    const uint32_t alpha = source[i] >> 24;
    const uint32_t value = ground[i] & 0xff;
    // Integer division rounds down: value 200 under alpha 128 gives 200 * 127 / 255 = 99.
    const uint32_t kept = value * (255 - alpha) / 255;
    // The alpha byte cannot overflow: even at value 255 the kept part is 255 - alpha, and the sum
    // is 255. For the example above it is 128 + 99 = 227.
    const uint32_t expected = ((alpha + kept) << 24) | (kept * 0x010101u);
    wrong += target[i] != expected ? 1 : 0;
  }
  EXPECT_EQ(wrong, 0u);
}

}  // namespace
