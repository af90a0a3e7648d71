/*
 * Blends rows of ARGB texels with the integer arithmetic of SDL's software renderer, and can test
 * at run time that the bytes agree. Over and PremultipliedOver each give EachRow a one-texel
 * kernel and, with SSE2, a four-texel one; the two must agree bit for bit, since the end of a row
 * falls to the single one. The MatchesSdl checks draw a generated probe both through SDL and
 * through these blends, compare all pixels, and keep the answer for the life of the process.
 */
#include "Platform/Render/PixelBlend.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Platform {

namespace {

// One blended texel as SDL's same-format blitter computes it: each channel
// (source * alpha >> 8) + (target * (255 - alpha) >> 8), the alpha channel with 255 for alpha.
uint32_t OverOne(uint32_t source, uint32_t target) {
  const uint32_t alpha = source >> 24;
  // Both shortcuts change the result, not just the speed: the formula turns 255 * 255 >> 8 into
  // 254, so a clear texel would darken the target and an opaque one would lose a step.
  if (alpha == 0) return target;
  if (alpha == 255) return source;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // With alpha 128, source 200 and target 100, a colour gives 100 + 49 = 149. Over a target
    // alpha of 255 the alpha channel gives 127 + 126 = 253, so an opaque target does not stay
    // quite opaque.
    const uint32_t weight = shift == 24 ? 255 : alpha;
    const uint32_t s = (source >> shift) & 0xff;
    const uint32_t t = (target >> shift) & 0xff;
    out |= (((s * weight) >> 8) + ((t * (255 - alpha)) >> 8)) << shift;
  }
  return out;
}

uint32_t PremultipliedOverOne(uint32_t source, uint32_t target) {
  // Needs source colours no greater than the source alpha; otherwise a sum could pass 255 and
  // carry into the next channel. With alpha 128, source 100 and target 200 the result is 100 + 200
  // * 127 / 255 = 199.
  const uint32_t keep = 255 - (source >> 24);
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t s = (source >> shift) & 0xff;
    const uint32_t t = (target >> shift) & 0xff;
    out |= (s + t * keep / 255) << shift;
  }
  return out;
}

#if defined(__SSE2__)
// Four texels' 16-bit lanes of alpha, (a, a, a, a) per texel, low two texels and high two.
void SpreadAlpha(__m128i alpha32, __m128i& low, __m128i& high) {
  // An alpha of 0x80 becomes 0x00800080, and unpacking that with itself repeats it over the
  // texel's four 16-bit lanes.
  const __m128i pairs = _mm_or_si128(alpha32, _mm_slli_epi32(alpha32, 16));
  low = _mm_unpacklo_epi32(pairs, pairs);
  high = _mm_unpackhi_epi32(pairs, pairs);
}

// x / 255 in 16-bit lanes, exactly for x up to 255 * 255 (0x8081 is 2^23 / 255, rounded up).
__m128i DivideBy255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(-32639)), 7); }

// Four texels of OverOne.
void OverFour(const uint32_t* s, uint32_t* t) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i alpha = _mm_srli_epi32(src, 24);
  // The masks carry OverOne's two shortcuts into the vector path. When all four texels agree the
  // function leaves early; mixed groups are sorted out at the final store.
  const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
  const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
  if (_mm_movemask_epi8(clear) == 0xffff) return;
  __m128i* at = reinterpret_cast<__m128i*>(t);
  if (_mm_movemask_epi8(opaque) == 0xffff) {
    _mm_storeu_si128(at, src);
    return;
  }
  const __m128i dst = _mm_loadu_si128(at);
  __m128i aLow, aHigh;
  SpreadAlpha(alpha, aLow, aHigh);
  // The alpha lane is weighed by 255, the colour lanes by alpha.
  const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i lowBytes = _mm_set1_epi16(0xff);
  // Or-ing with 255 gives 255 whatever the alpha byte is, which sets the source weight of the
  // alpha lane.
  const __m128i wLow = _mm_or_si128(aLow, alphaLane), wHigh = _mm_or_si128(aHigh, alphaLane);
  // Flipping the low eight bits is 255 - alpha for a byte, as in 128 to 127. It starts from the
  // plain alpha, so the target's alpha lane is weighed like its colours.
  const __m128i iLow = _mm_xor_si128(aLow, lowBytes), iHigh = _mm_xor_si128(aHigh, lowBytes);
  // Products reach at most 255 * 255 = 65025, which fits an unsigned 16-bit lane, so the low half
  // of the multiplication is the whole product and the shift must be the logical one.
  const __m128i low = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(src, zero), wLow), 8),
                                    _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), iLow), 8));
  const __m128i high = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(src, zero), wHigh), 8),
                                     _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), iHigh), 8));
  // No sum exceeds 255, so packing back to bytes does not saturate.
  const __m128i out = _mm_packus_epi16(low, high);
  // Blended bytes are kept only where neither mask is set; clear texels take the old target and
  // opaque ones the source, as OverOne would return.
  _mm_storeu_si128(at, _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, opaque), out),
                                    _mm_or_si128(_mm_and_si128(clear, dst), _mm_and_si128(opaque, src))));
}

// Four texels of PremultipliedOverOne.
void PremultipliedOverFour(const uint32_t* s, uint32_t* t) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  // Premultiplied, a clear texel is all zero and leaves the target as it is.
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(src, zero)) == 0xffff) return;
  __m128i* at = reinterpret_cast<__m128i*>(t);
  const __m128i alpha = _mm_srli_epi32(src, 24);
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xffff) {
    _mm_storeu_si128(at, src);
    return;
  }
  const __m128i dst = _mm_loadu_si128(at);
  __m128i aLow, aHigh;
  SpreadAlpha(alpha, aLow, aHigh);
  const __m128i lowBytes = _mm_set1_epi16(0xff);
  // All four target channels, alpha included, are scaled by 255 - alpha and truncated exactly as
  // in PremultipliedOverOne.
  const __m128i low = DivideBy255(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), _mm_xor_si128(aLow, lowBytes)));
  const __m128i high = DivideBy255(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), _mm_xor_si128(aHigh, lowBytes)));
  // Each byte's sum is at most alpha + (255 - alpha): no carry.
  _mm_storeu_si128(at, _mm_add_epi8(src, _mm_packus_epi16(low, high)));
}
#endif

// `one` over every texel of the rows, four at a step where the processor can.
template <class Four, class One>
void EachRow(const uint32_t* source, size_t sourceStride, uint32_t* target, size_t targetStride, int width, int height,
             [[maybe_unused]] Four four, One one) {
  for (int y = 0; y < height; ++y) {
    // Strides count pixels and may exceed the width; what lies beyond the width in a row is not
    // touched.
    const uint32_t* s = source + static_cast<size_t>(y) * sourceStride;
    uint32_t* t = target + static_cast<size_t>(y) * targetStride;
    int x = 0;
#if defined(__SSE2__)
    // `x` carries on into the single-texel loop: a width of 10 takes two steps of four and then
    // two single texels. Widths below four use only that loop.
    for (; x + 4 <= width; x += 4) four(s + x, t + x);
#endif
    for (; x < width; ++x) t[x] = one(s[x], t[x]);
  }
}

}  // namespace

void PixelBlend::Over(const uint32_t* source, size_t sourceStride, uint32_t* target, size_t targetStride, int width,
                      int height) {
#if defined(__SSE2__)
  EachRow(source, sourceStride, target, targetStride, width, height, OverFour, OverOne);
#else
  // Without SSE2 EachRow does not use the four-texel argument, so a null stands in for it.
  EachRow(source, sourceStride, target, targetStride, width, height, nullptr, OverOne);
#endif
}

void PixelBlend::PremultipliedOver(const uint32_t* source, size_t sourceStride, uint32_t* target, size_t targetStride,
                                   int width, int height) {
#if defined(__SSE2__)
  EachRow(source, sourceStride, target, targetStride, width, height, PremultipliedOverFour, PremultipliedOverOne);
#else
  EachRow(source, sourceStride, target, targetStride, width, height, nullptr, PremultipliedOverOne);
#endif
}

PixelBox PixelBlend::ShownBox(const uint32_t* pixels, int width, int height) {
  // The box starts inside out, so the first shown texel sets all four edges, and an x1 still at -1
  // means none was found.
  int x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      if ((row[x] >> 24) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  // The edges are inclusive, hence the + 1: texels shown at (2, 1) and (5, 3) give x 2, y 1, width
  // 4, height 3.
  return x1 < 0 ? PixelBox{} : PixelBox{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Truncates, so no colour ends above its alpha, as PremultipliedOver needs: 200 at alpha 128
// becomes 100. Alpha 0 gives a texel of all zeros, which PremultipliedOverFour relies on to spot
// clear ones.
uint32_t PixelBlend::Premultiplied(uint32_t texel) {
  const uint32_t alpha = texel >> 24;
  if (alpha == 255) return texel;
  uint32_t out = alpha << 24;
  for (int shift = 0; shift < 24; shift += 8) out |= (((texel >> shift) & 0xff) * alpha / 255) << shift;
  return out;
}

namespace {

// A probe picture: every alpha along x, colours that vary along y; and a ground to blend it on.
constexpr int kProbeWidth = 256;
constexpr int kProbeHeight = 32;

// `x` goes straight into the alpha byte, so the probe width of 256 covers each alpha exactly once
// per row.
uint32_t ProbeTexel(int x, int y) {
  const uint32_t r = static_cast<uint32_t>(x * 7 + y * 31) & 0xff;
  const uint32_t g = static_cast<uint32_t>(255 - y * 8) & 0xff;
  const uint32_t b = static_cast<uint32_t>(x ^ (y * 9)) & 0xff;
  return (static_cast<uint32_t>(x) << 24) | (r << 16) | (g << 8) | b;
}

// Unsigned wraparound scatters the values. The low byte becomes the alpha, so the ground is not
// uniformly opaque and the blending of the target's alpha is tested too.
uint32_t ProbeGround(int x, int y) {
  const uint32_t v = static_cast<uint32_t>(x * 2654435761u + y * 40503u);
  return (v >> 8) | ((v & 0xff) << 24);
}

// The caller frees the surface; null when SDL cannot make it. Rows are found through the pitch,
// which is in bytes and may include padding.
SDL_Surface* ProbeSurface(uint32_t (*pixel)(int, int)) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kProbeWidth, kProbeHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  for (int y = 0; y < kProbeHeight; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < kProbeWidth; ++x) row[x] = pixel(x, y);
  }
  return surface;
}

uint32_t* Row(SDL_Surface* surface, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
}

bool SameRows(SDL_Surface* a, const std::vector<uint32_t>& b) {
  for (int y = 0; y < kProbeHeight; ++y)
    for (int x = 0; x < kProbeWidth; ++x)
      if (Row(a, y)[x] != b[static_cast<size_t>(y) * kProbeWidth + x]) return false;
  return true;
}

// Drops any row padding, so the copy has a stride of exactly kProbeWidth, as SameRows expects.
std::vector<uint32_t> Pixels(SDL_Surface* surface) {
  std::vector<uint32_t> out(static_cast<size_t>(kProbeWidth) * kProbeHeight);
  for (int y = 0; y < kProbeHeight; ++y)
    std::copy(Row(surface, y), Row(surface, y) + kProbeWidth, out.begin() + static_cast<ptrdiff_t>(y) * kProbeWidth);
  return out;
}

// SDL's blended blit of the probe against Over.
bool CopyMatches(SDL_Surface* picture) {
  SDL_Surface* ground = ProbeSurface(ProbeGround);
  if (!ground) return false;
  // Copied before SDL blits onto the ground, so both blends start from the same pixels.
  std::vector<uint32_t> ours = Pixels(ground);
  PixelBlend::Over(Row(picture, 0), static_cast<size_t>(picture->pitch / 4), ours.data(), kProbeWidth, kProbeWidth,
                   kProbeHeight);
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
  // A blit that fails counts as a mismatch.
  const bool matches = SDL_BlitSurface(picture, nullptr, ground, nullptr) == 0 && SameRows(ground, ours);
  SDL_FreeSurface(ground);
  return matches;
}

// SDL's blended triangles of the probe against PremultipliedOver of what they draw unblended.
// Two triangles in two calls, so that SDL does not take them for a rectangle to copy.
bool TrianglesMatch(SDL_Surface* picture) {
  SDL_Surface* ground = ProbeSurface(ProbeGround);
  SDL_Surface* unblended = ProbeSurface([](int, int) { return 0u; });
  // Each step is tried only if the one before it worked, so testing the two textures below vouches
  // for the surfaces and renderers as well.
  SDL_Renderer* onGround = ground ? SDL_CreateSoftwareRenderer(ground) : nullptr;
  SDL_Renderer* onNothing = unblended ? SDL_CreateSoftwareRenderer(unblended) : nullptr;
  SDL_Texture* blended = onGround ? SDL_CreateTextureFromSurface(onGround, picture) : nullptr;
  SDL_Texture* plain = onNothing ? SDL_CreateTextureFromSurface(onNothing, picture) : nullptr;
  bool matches = false;
  if (blended && plain) {
    const float w = kProbeWidth, h = kProbeHeight;
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex halves[2][3] = {{{{0, 0}, white, {0, 0}}, {{w, 0}, white, {1, 0}}, {{0, h}, white, {0, 1}}},
                                     {{{w, 0}, white, {1, 0}}, {{w, h}, white, {1, 1}}, {{0, h}, white, {0, 1}}}};
    SDL_SetTextureBlendMode(blended, SDL_BLENDMODE_BLEND);
    // The unblended drawing captures the texels SDL's rasteriser picks, so that the comparison
    // concerns the blend alone and not the sampling.
    SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_NONE);
    std::vector<uint32_t> ours = Pixels(ground);
    bool drawn = true;
    for (const auto& half : halves)
      drawn = drawn && SDL_RenderGeometry(onGround, blended, half, 3, nullptr, 0) == 0 &&
              SDL_RenderGeometry(onNothing, plain, half, 3, nullptr, 0) == 0;
    if (drawn) {
      // SDL may queue render commands; they must reach the surfaces before the pixels are read
      // directly.
      SDL_RenderFlush(onGround);
      SDL_RenderFlush(onNothing);
      std::vector<uint32_t> texels = Pixels(unblended);
      // Drawn without blending, the texels still have straight alpha, so they are premultiplied
      // before PremultipliedOver takes them.
      for (uint32_t& texel : texels) texel = PixelBlend::Premultiplied(texel);
      PixelBlend::PremultipliedOver(texels.data(), kProbeWidth, ours.data(), kProbeWidth, kProbeWidth, kProbeHeight);
      matches = SameRows(ground, ours);
    }
  }
  // Order matters: destroying a renderer also destroys its textures, and a software renderer draws
  // into its surface, so textures go first, then renderers, then surfaces.
  if (blended) SDL_DestroyTexture(blended);
  if (plain) SDL_DestroyTexture(plain);
  if (onGround) SDL_DestroyRenderer(onGround);
  if (onNothing) SDL_DestroyRenderer(onNothing);
  if (ground) SDL_FreeSurface(ground);
  if (unblended) SDL_FreeSurface(unblended);
  return matches;
}

// Each probe is made for its check and let go.
bool Probe(bool (*check)(SDL_Surface*)) {
  SDL_Surface* picture = ProbeSurface(ProbeTexel);
  // A picture that could not be made gives false, the same answer as a mismatch.
  const bool same = picture && check(picture);
  if (picture) SDL_FreeSurface(picture);
  return same;
}

}  // namespace

bool PixelBlend::MatchesSdlCopies() {
  // The check runs on the first call and its answer stays, including a false that came from SDL
  // failing to create something.
  static const bool matches = Probe(CopyMatches);
  return matches;
}

bool PixelBlend::MatchesSdlTriangles() {
  static const bool matches = Probe(TrianglesMatch);
  return matches;
}

}  // namespace Platform
