#include "Platform/Render/TransformedCopyCache.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace Platform {

namespace {

// The whole-pixel corner SDL's software renderer puts a copy at: it adds the viewport's origin
// in double precision and truncates.
int Truncated(int viewportOrigin, float at) {
  return static_cast<int>(static_cast<double>(viewportOrigin) + static_cast<double>(at));
}

// Half the side of a square that holds the copy turned any way, with room around it.
int Reach(const TurnedCopy& copy) {
  const double diagonal =
      std::hypot(static_cast<double>(static_cast<int>(copy.width)), static_cast<double>(static_cast<int>(copy.height)));
  return static_cast<int>(std::ceil(diagonal / 2.0)) + 3;
}

// At most this many copies are remembered, kept or not.
constexpr size_t kMaxEntries = 1024;

size_t Mix(size_t seed, uint64_t value) {
  return seed ^ (static_cast<size_t>(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

}  // namespace

size_t TransformedCopyCache::KeyHash::operator()(const Key& key) const {
  size_t h = Mix(0, key.textureId);
  h = Mix(h, key.version);
  h = Mix(h, (static_cast<uint64_t>(static_cast<uint32_t>(key.srcX)) << 32) | static_cast<uint32_t>(key.srcY));
  h = Mix(h, (static_cast<uint64_t>(static_cast<uint32_t>(key.srcWidth)) << 32) | static_cast<uint32_t>(key.srcHeight));
  h = Mix(h, (static_cast<uint64_t>(key.widthBits) << 32) | key.heightBits);
  h = Mix(h, key.degreesBits);
  h = Mix(h, (static_cast<uint64_t>(static_cast<uint32_t>(key.anchorX)) << 32) | static_cast<uint32_t>(key.anchorY));
  return Mix(h, key.flipVertical ? 1u : 0u);
}

TransformedCopyCache::TransformedCopyCache(size_t byteBudget) : budget_(byteBudget) {}

TransformedCopyCache::~TransformedCopyCache() {
  for (Entry& entry : order_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  if (scratch_) SDL_DestroyTexture(scratch_);
}

TransformedCopyCache::Key TransformedCopyCache::KeyOf(uint64_t textureId, uint64_t version, const TurnedCopy& copy) {
  Key key;
  key.textureId = textureId;
  key.version = version;
  key.srcX = copy.srcX;
  key.srcY = copy.srcY;
  key.srcWidth = copy.srcWidth;
  key.srcHeight = copy.srcHeight;
  // What SDL makes of a copy depends on its exact size (its centre is half of it) and angle;
  // where it goes only moves it by whole pixels.
  key.widthBits = std::bit_cast<uint32_t>(copy.width);
  key.heightBits = std::bit_cast<uint32_t>(copy.height);
  key.degreesBits = std::bit_cast<uint64_t>(copy.degrees);
  key.flipVertical = copy.flipVertical;
  return key;
}

bool TransformedCopyCache::Draw(SDL_Renderer* renderer, SDL_Texture* source, uint64_t textureId, uint64_t version,
                                const TurnedCopy& copy, const SDL_Rect& viewport, const SDL_Rect* clip,
                                const PixelTarget* target) {
  // SDL truncates towards zero: where a turned copy reaches past the output's left or top edge,
  // its pixels land a whole pixel apart from where the same copy lands further in. Such a copy is
  // kept as drawn at its own corner on that axis.
  const int cornerX = Truncated(viewport.x, copy.x);
  const int cornerY = Truncated(viewport.y, copy.y);
  const int reach = Reach(copy);
  const int leftmost = cornerX + static_cast<int>(copy.width / 2.0f) - reach;
  const int topmost = cornerY + static_cast<int>(copy.height / 2.0f) - reach;
  // Past a viewport's left or top edge SDL cuts the copy otherwise again; it stays SDL's to draw.
  if ((viewport.x > 0 && leftmost < viewport.x) || (viewport.y > 0 && topmost < viewport.y)) return false;
  const bool edgeX = leftmost < 0;
  const bool edgeY = topmost < 0;
  Key key = KeyOf(textureId, version, copy);
  if (edgeX) key.anchorX = cornerX;
  if (edgeY) key.anchorY = cornerY;
  auto found = entries_.find(key);
  if (found == entries_.end()) {
    auto seen = seen_.find(key);
    if (seen == seen_.end()) {
      // A copy seen once may be moving; it is kept only when it comes again.
      seen_.emplace(key, frame_);
      return false;
    }
    seen_.erase(seen);
    Entry entry;
    entry.key = key;
    // One that cannot be kept whole stays SDL's to draw, without trying again.
    if (!Make(renderer, source, key, copy, entry)) {
      entry = Entry{};
      entry.key = key;
      entry.drawnBySdl = true;
    }
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetViewport(renderer, &viewport);
    SDL_RenderSetClipRect(renderer, clip);
    bytes_ += static_cast<size_t>(entry.width) * entry.height * 4;
    order_.push_front(std::move(entry));
    found = entries_.emplace(key, order_.begin()).first;
    Trim();
  } else {
    order_.splice(order_.begin(), order_, found->second);
  }
  Entry& entry = *found->second;
  if (entry.drawnBySdl) return false;
  if (entry.pixels.empty()) return true;
  const int x = cornerX + entry.offsetX;
  const int y = cornerY + entry.offsetY;
  const bool untinted = Color::Byte(copy.color.r) == 255 && Color::Byte(copy.color.g) == 255 &&
                        Color::Byte(copy.color.b) == 255 && Color::Byte(copy.color.a) == 255;
  if (target && target->copies && untinted) {
    // What SDL has queued lands first.
    SDL_RenderFlush(renderer);
    DrawDirectly(entry, x, y, *target);
    return true;
  }
  const SDL_FRect placed{static_cast<float>(x - viewport.x), static_cast<float>(y - viewport.y),
                         static_cast<float>(entry.width), static_cast<float>(entry.height)};
  DrawThroughSdl(renderer, entry, copy, placed);
  return true;
}

void TransformedCopyCache::DrawThroughSdl(SDL_Renderer* renderer, Entry& entry, const TurnedCopy& copy,
                                          const SDL_FRect& target) {
  if (!entry.texture) {
    entry.texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, entry.width, entry.height);
    if (!entry.texture) return;
    bytes_ += static_cast<size_t>(entry.width) * entry.height * 4;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(entry.texture, nullptr, entry.pixels.data(), entry.width * 4);
  }
  SDL_SetTextureColorMod(entry.texture, Color::Byte(copy.color.r), Color::Byte(copy.color.g),
                         Color::Byte(copy.color.b));
  SDL_SetTextureAlphaMod(entry.texture, Color::Byte(copy.color.a));
  SDL_RenderCopyF(renderer, entry.texture, nullptr, &target);
}

void TransformedCopyCache::DrawDirectly(const Entry& entry, int x, int y, const PixelTarget& target) {
  // Clipped as SDL clips a blit to the surface's clip rectangle.
  const int x0 = std::max(x, target.clipX0), y0 = std::max(y, target.clipY0);
  const int x1 = std::min(x + entry.width, target.clipX1), y1 = std::min(y + entry.height, target.clipY1);
  if (x1 <= x0 || y1 <= y0) return;
  const uint32_t* from = &entry.pixels[static_cast<size_t>(y0 - y) * entry.width + (x0 - x)];
  uint32_t* to = target.pixels + static_cast<size_t>(y0) * target.stride + x0;
  PixelBlend::Over(from, static_cast<size_t>(entry.width), to, target.stride, x1 - x0, y1 - y0);
}

bool TransformedCopyCache::Make(SDL_Renderer* renderer, SDL_Texture* source, const Key& key, const TurnedCopy& copy,
                                Entry& out) {
  const int reach = Reach(copy);
  const int side = 2 * reach + 2;
  if (static_cast<size_t>(side) * side * 4 > budget_) return false;
  if (!scratch_ || scratchSide_ < side) {
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratch_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, side, side);
    scratchSide_ = scratch_ ? side : 0;
    if (!scratch_) return false;
  }
  if (SDL_SetRenderTarget(renderer, scratch_) != 0) return false;
  const SDL_Rect area{0, 0, side, side};
  SDL_RenderSetViewport(renderer, &area);
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  // Unblended onto nothing, SDL leaves exactly the turned texels it would blend: colour and
  // alpha modulation come with each drawing of the kept copy, as SDL applies them after turning.
  const int cornerX = key.anchorX != kFree ? key.anchorX : reach - static_cast<int>(copy.width / 2.0f);
  const int cornerY = key.anchorY != kFree ? key.anchorY : reach - static_cast<int>(copy.height / 2.0f);
  const SDL_Rect texels{key.srcX, key.srcY, key.srcWidth, key.srcHeight};
  const SDL_FRect placed{static_cast<float>(cornerX), static_cast<float>(cornerY), copy.width, copy.height};
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  const int drawn = SDL_RenderCopyExF(renderer, source, &texels, &placed, copy.degrees, nullptr,
                                      copy.flipVertical ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
  readBack_.resize(static_cast<size_t>(side) * side);
  if (drawn != 0 || SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, readBack_.data(), side * 4) != 0)
    return false;

  const PixelBox box = PixelBlend::ShownBox(readBack_.data(), side, side);
  if (box.width == 0) return true;  // nothing shows: drawing it changes no pixel
  const int x0 = box.x, y0 = box.y, x1 = box.x + box.width - 1, y1 = box.y + box.height - 1;
  // Touching the scratch's edge, it may have been cut (cut by the output's edge as well, at an
  // anchored corner).
  if ((x0 == 0 && key.anchorX == kFree) || (y0 == 0 && key.anchorY == kFree) || x1 == side - 1 || y1 == side - 1)
    return false;
  out.width = x1 - x0 + 1;
  out.height = y1 - y0 + 1;
  out.offsetX = x0 - cornerX;
  out.offsetY = y0 - cornerY;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y)
    std::copy_n(&readBack_[static_cast<size_t>(y0 + y) * side + x0], out.width,
                &out.pixels[static_cast<size_t>(y) * out.width]);
  return true;
}

void TransformedCopyCache::Drop(Order::iterator at) {
  const size_t bytes = static_cast<size_t>(at->width) * at->height * 4;
  if (at->texture) {
    SDL_DestroyTexture(at->texture);
    bytes_ -= bytes;
  }
  bytes_ -= bytes;
  entries_.erase(at->key);
  order_.erase(at);
}

void TransformedCopyCache::Trim() {
  // The entry just drawn is at the front and stays.
  while ((bytes_ > budget_ || order_.size() > kMaxEntries) && order_.size() > 1) Drop(std::prev(order_.end()));
}

void TransformedCopyCache::Forget(uint64_t textureId) {
  for (auto it = order_.begin(); it != order_.end();) {
    const auto next = std::next(it);
    if (it->key.textureId == textureId) Drop(it);
    it = next;
  }
  std::erase_if(seen_, [&](const auto& item) { return item.first.textureId == textureId; });
}

void TransformedCopyCache::EndFrame() {
  std::erase_if(seen_, [&](const auto& item) { return item.second + 1 < frame_; });
  ++frame_;
  if (scratch_) {
    SDL_DestroyTexture(scratch_);
    scratch_ = nullptr;
    scratchSide_ = 0;
  }
}

}  // namespace Platform
