/*
 * Remembers what SDL's software renderer drew of a mesh and puts those pixels back when the same
 * mesh comes again. The first sighting only leaves a hash in seen_; the second draws the mesh into
 * scratch_, reads it into readBack_ and stores an entry according to whether it came out empty,
 * opaque or see-through. Later draws go from Find through Use to DrawKept. Making an entry moves
 * the render target, viewport and clip, so Restore must follow it, and EndFrame has to run once a
 * frame to age entries and hashes.
 */
#include "Platform/Render/DrawnMeshCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform {

namespace {

// Meshes not drawn for this many frames are forgotten (a score that changed, a closed panel).
constexpr uint64_t kForgetAfterFrames = 600;
// At most this many meshes are remembered, kept or not.
constexpr size_t kMaxEntries = 256;

uint64_t Mix(uint64_t hash, const void* data, size_t bytes) {
  // FNV-1a over the bytes.
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 0x100000001b3ull;
  return hash;
}

bool SameRect(const int (&a)[4], const SDL_Rect& b) { return a[0] == b.x && a[1] == b.y && a[2] == b.w && a[3] == b.h; }

}  // namespace

// Counts pixels alone, four bytes each: a 200 x 100 box is 80000 bytes. Add and Drop must get the
// same answer for an entry, so its size, texture and seeThrough stay unchanged once it is stored.
size_t DrawnMeshCache::BytesOf(const Entry& entry) {
  return entry.texture || entry.seeThrough ? static_cast<size_t>(entry.width) * entry.height * 4 : 0;
}

DrawnMeshCache::DrawnMeshCache(size_t byteBudget) : budget_(byteBudget) {}

// Destroying an SDL renderer frees its textures too, so the cache has to go before the renderer
// does.
DrawnMeshCache::~DrawnMeshCache() {
  for (Entry& entry : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  if (scratch_) SDL_DestroyTexture(scratch_);
}

uint64_t DrawnMeshCache::HashOf(const Probe& probe) {
  uint64_t h = 0xcbf29ce484222325ull;
  h = Mix(h, &probe.textureId, sizeof probe.textureId);
  h = Mix(h, &probe.version, sizeof probe.version);
  h = Mix(h, probe.vertices.data(), probe.vertices.size_bytes());
  h = Mix(h, probe.indices.data(), probe.indices.size_bytes());
  h = Mix(h, &probe.viewport, sizeof probe.viewport);
  if (probe.clip) h = Mix(h, probe.clip, sizeof *probe.clip);
  return h;
}

// Settles a hash hit, since different meshes can share a hash. The sizes are compared first
// because memcmp reads the probe's length from both arrays.
bool DrawnMeshCache::Matches(const Entry& entry, const Probe& probe) {
  if (entry.textureId != probe.textureId || entry.version != probe.version) return false;
  if (!SameRect(entry.viewport, probe.viewport) || entry.clipped != (probe.clip != nullptr)) return false;
  if (probe.clip && !SameRect(entry.clip, *probe.clip)) return false;
  return entry.vertices.size() == probe.vertices.size() && entry.indices.size() == probe.indices.size() &&
         std::memcmp(entry.vertices.data(), probe.vertices.data(), probe.vertices.size_bytes()) == 0 &&
         std::memcmp(entry.indices.data(), probe.indices.data(), probe.indices.size_bytes()) == 0;
}

void DrawnMeshCache::SetUnblended(SDL_Texture* source, bool unblended) {
  // With blending off, texels land in the scratch with their own alpha, which is what ReadDrawn
  // sorts by.
  SDL_SetTextureBlendMode(source, unblended ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

DrawnMeshCache::Lookup DrawnMeshCache::Find(const Probe& probe) {
  Lookup found;
  found.hash = HashOf(probe);
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].hash == found.hash && Matches(entries_[i], probe)) {
      found.entry = static_cast<int>(i);
      return found;
    }
  }
  // Matching by hash alone is enough here: a clash gets a mesh kept one draw early, not drawn
  // wrongly. The hash is taken out, so if BeginMaking then fails, the mesh starts over as unseen.
  for (size_t i = 0; i < seen_.size(); ++i) {
    if (seen_[i].hash != found.hash) continue;
    found.seenBefore = true;
    seen_[i] = seen_.back();
    seen_.pop_back();
    return found;
  }
  // A mesh seen once may be moving; it is kept only when it comes again.
  seen_.push_back({found.hash, frame_});
  return found;
}

bool DrawnMeshCache::BeginMaking(SDL_Renderer* renderer, int outputWidth, int outputHeight, const SDL_Rect& viewport,
                                 const SDL_Rect* clip) {
  // The scratch is the output's size, so that SDL places, clips and cuts the mesh as it would
  // on the output.
  if (!scratch_ || scratchWidth_ != outputWidth || scratchHeight_ != outputHeight) {
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratch_ =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outputWidth, outputHeight);
    scratchWidth_ = scratch_ ? outputWidth : 0;
    scratchHeight_ = scratch_ ? outputHeight : 0;
    if (!scratch_) return false;
  }
  if (SDL_SetRenderTarget(renderer, scratch_) != 0) return false;
  // Viewport and clip apply to the current target, so they are set after the switch. The clear
  // matters on every call: a pixel left from an earlier drawing would be read as part of this
  // mesh.
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  SDL_RenderSetViewport(renderer, &viewport);
  SDL_RenderSetClipRect(renderer, clip);
  return true;
}

DrawnMeshCache::Entry DrawnMeshCache::StartEntry(const Probe& probe, uint64_t hash, std::span<const Vertex> vertices,
                                                 std::span<const int> indices) {
  Entry entry;
  entry.hash = hash;
  entry.textureId = probe.textureId;
  entry.version = probe.version;
  entry.vertices.assign(vertices.begin(), vertices.end());
  entry.indices.assign(indices.begin(), indices.end());
  const SDL_Rect& view = probe.viewport;
  entry.viewport[0] = view.x, entry.viewport[1] = view.y, entry.viewport[2] = view.w, entry.viewport[3] = view.h;
  entry.clipped = probe.clip != nullptr;
  if (probe.clip) {
    const SDL_Rect& c = *probe.clip;
    entry.clip[0] = c.x, entry.clip[1] = c.y, entry.clip[2] = c.w, entry.clip[3] = c.h;
  }
  entry.lastDrawn = frame_;
  return entry;
}

DrawnMeshCache::Drawn DrawnMeshCache::ReadDrawn(SDL_Renderer* renderer, const Probe& probe,
                                                std::span<const Vertex> vertices, int outputWidth, int outputHeight,
                                                PixelBox& area) {
  // Where the mesh can have drawn: its corners' box with a margin, within the output.
  const SDL_Rect& view = probe.viewport;
  float minX = vertices[0].x, maxX = minX, minY = vertices[0].y, maxY = minY;
  for (const Vertex& v : vertices) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  // Converting an infinite or NaN float to int is undefined. FinishMaking still adds an entry for
  // such a mesh, marked not kept.
  if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY))
    return Drawn::Unreadable;
  // Corners are relative to the viewport, the box to the output, and its end is exclusive. Corners
  // from 10.4 to 20.6 in a viewport at 100 give x0 = 10 + 100 - 2 = 108 and x1 = 21 + 100 + 3 =
  // 124.
  const int x0 = std::max(0, static_cast<int>(std::floor(minX)) + view.x - 2);
  const int y0 = std::max(0, static_cast<int>(std::floor(minY)) + view.y - 2);
  const int x1 = std::min(outputWidth, static_cast<int>(std::ceil(maxX)) + view.x + 3);
  const int y1 = std::min(outputHeight, static_cast<int>(std::ceil(maxY)) + view.y + 3);
  if (x1 <= x0 || y1 <= y0) return Drawn::Nothing;
  area = PixelBox{x0, y0, x1 - x0, y1 - y0};
  if (!ReadArea(renderer, area)) return Drawn::Unreadable;
  bool any = false;
  for (const uint32_t pixel : readBack_) {
    const uint32_t alpha = pixel >> 24;
    // One partly clear pixel decides for see-through. A mix of 0 and 255 still counts as opaque;
    // KeepOpaque deals with the holes.
    if (alpha != 0 && alpha != 255) return Drawn::SeeThrough;
    any = any || alpha != 0;
  }
  return any ? Drawn::Opaque : Drawn::Nothing;
}

void DrawnMeshCache::KeepOpaque(SDL_Renderer* renderer, const PixelBox& area, Entry& entry) {
  const int width = area.width;
  const PixelBox box = PixelBlend::ShownBox(readBack_.data(), area.width, area.height);
  entry.x = area.x + box.x;
  entry.y = area.y + box.y;
  entry.width = box.width;
  entry.height = box.height;
  entry.solid = true;
  // A single hole in the box, as beside a slanted edge, makes the texture blend so that the output
  // shows through there, and keeps CoversOutput from claiming the whole output.
  for (int y = box.y; y < box.y + box.height && entry.solid; ++y) {
    const uint32_t* row = &readBack_[static_cast<size_t>(y) * width];
    for (int x = box.x; x < box.x + box.width; ++x)
      if ((row[x] >> 24) == 0) {
        entry.solid = false;
        break;
      }
  }
  entry.texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, entry.width, entry.height);
  if (entry.texture) {
    SDL_SetTextureBlendMode(entry.texture, entry.solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The source starts at the box's first pixel but its rows are as long as the area read, hence
    // the pitch of width * 4.
    SDL_UpdateTexture(entry.texture, nullptr, &readBack_[static_cast<size_t>(box.y) * width + box.x], width * 4);
  }
  entry.kept = entry.texture != nullptr;
}

void DrawnMeshCache::KeepSeeThrough(const std::vector<uint32_t>& unblended, const PixelBox& area, Entry& entry) {
  // A clear texel blends to nothing, as a pixel not drawn.
  const PixelBox box = PixelBlend::ShownBox(unblended.data(), area.width, area.height);
  entry.kept = true;
  if (box.width == 0) return;  // nothing shows
  entry.seeThrough = true;
  entry.x = area.x + box.x;
  entry.y = area.y + box.y;
  entry.width = box.width;
  entry.height = box.height;
  entry.pixels.resize(static_cast<size_t>(entry.width) * entry.height);
  for (int y = 0; y < entry.height; ++y)
    for (int x = 0; x < entry.width; ++x) {
      const uint32_t texel = unblended[static_cast<size_t>(box.y + y) * area.width + box.x + x];
      entry.pixels[static_cast<size_t>(y) * entry.width + x] = PixelBlend::Premultiplied(texel);
    }
}

bool DrawnMeshCache::ReadArea(SDL_Renderer* renderer, const PixelBox& area) {
  readBack_.resize(static_cast<size_t>(area.width) * area.height);
  // SDL limits a read to the current viewport, so it is reset to the whole target. It stays reset:
  // the next drawing into the scratch has to start with BeginMaking.
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_RenderSetClipRect(renderer, nullptr);
  const SDL_Rect rect{area.x, area.y, area.width, area.height};
  return SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_ARGB8888, readBack_.data(), area.width * 4) == 0;
}

bool DrawnMeshCache::CoveredOnce() const {
  // Blue is the lowest byte of ARGB8888. Where two triangles overlap it reads 2 and the mesh is
  // refused, since one kept texel cannot stand for two blends.
  return std::all_of(readBack_.begin(), readBack_.end(), [](uint32_t pixel) { return (pixel & 0xff) <= 1; });
}

// Blending over transparent black leaves colour times alpha, so each pixel must equal its texel's
// premultiplied form exactly; one that differs leaves the mesh to SDL.
bool DrawnMeshCache::RasterisedOverNothing(const std::vector<uint32_t>& unblended) const {
  if (unblended.size() != readBack_.size()) return false;
  for (size_t i = 0; i < unblended.size(); ++i)
    if (PixelBlend::Premultiplied(unblended[i]) != readBack_[i]) return false;
  return true;
}

int DrawnMeshCache::Add(Entry entry) {
  // Room is made before the push, so the new entry cannot be the one trimmed. At 256 entries, 256
  // - 256 + 1 = 1 goes.
  if (entries_.size() >= kMaxEntries) Trim(entries_.size() - kMaxEntries + 1);
  bytes_ += BytesOf(entry);
  entries_.push_back(std::move(entry));
  // Over the budget, the least recently drawn go; the one just made stays.
  while (bytes_ > budget_ && entries_.size() > 1) {
    size_t oldest = 0;
    // The bound i + 1 < size leaves out the new last entry. Entries without pixels are passed
    // over, as dropping them frees no budget; if no older entry has any, the loop ends with the
    // budget exceeded.
    for (size_t i = 1; i + 1 < entries_.size(); ++i)
      if (BytesOf(entries_[i]) > 0 &&
          (BytesOf(entries_[oldest]) == 0 || entries_[i].lastDrawn < entries_[oldest].lastDrawn))
        oldest = i;
    if (BytesOf(entries_[oldest]) == 0) break;
    Drop(oldest);
  }
  return static_cast<int>(entries_.size()) - 1;
}

void DrawnMeshCache::Restore(SDL_Renderer* renderer, const SDL_Rect& viewport, const SDL_Rect* clip) {
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_RenderSetViewport(renderer, &viewport);
  SDL_RenderSetClipRect(renderer, clip);
}

// An entry that is not kept is marked as drawn too: it records that making failed, so the costly
// attempt is not repeated on every draw. The pointer holds until entries_ next changes.
const DrawnMeshCache::Entry* DrawnMeshCache::Use(int at) {
  Entry& entry = entries_[static_cast<size_t>(at)];
  entry.lastDrawn = frame_;
  return entry.kept ? &entry : nullptr;
}

bool DrawnMeshCache::CoversOutput(const Entry& entry, int outputWidth, int outputHeight) {
  // The kept box holds only what was drawn, within the viewport and the clip.
  return entry.texture && entry.solid && entry.x == 0 && entry.y == 0 && entry.width == outputWidth &&
         entry.height == outputHeight;
}

void DrawnMeshCache::DrawKept(SDL_Renderer* renderer, const Entry& entry, const SDL_Rect& viewport,
                              const PixelTarget* target) {
  if (entry.seeThrough) {
    // Kept within the viewport and the clip it was drawn with; what SDL has queued lands first.
    SDL_RenderFlush(renderer);
    PixelBlend::PremultipliedOver(entry.pixels.data(), static_cast<size_t>(entry.width),
                                  target->pixels + static_cast<size_t>(entry.y) * target->stride + entry.x,
                                  target->stride, entry.width, entry.height);
    return;
  }
  if (!entry.texture) return;
  // SDL adds the viewport's origin, so it is taken off first: an entry at x 108 in a viewport at
  // 100 is placed at 8 and lands on 108.
  const SDL_FRect placed{static_cast<float>(entry.x - viewport.x), static_cast<float>(entry.y - viewport.y),
                         static_cast<float>(entry.width), static_cast<float>(entry.height)};
  SDL_RenderCopyF(renderer, entry.texture, nullptr, &placed);
}

// Entry does not free its own texture, so erasing one without this method would leak it and leave
// bytes_ too high.
void DrawnMeshCache::Drop(size_t at) {
  Entry& entry = entries_[at];
  bytes_ -= BytesOf(entry);
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
}

// The argument is how many entries go, not how many stay.
void DrawnMeshCache::Trim(size_t count) {
  for (size_t n = 0; n < count && !entries_.empty(); ++n) {
    size_t oldest = 0;
    for (size_t i = 1; i < entries_.size(); ++i)
      if (entries_[i].lastDrawn < entries_[oldest].lastDrawn) oldest = i;
    Drop(oldest);
  }
}

void DrawnMeshCache::Forget(uint64_t textureId) {
  for (size_t i = entries_.size(); i-- > 0;)
    if (entries_[i].textureId == textureId) Drop(i);
}

void DrawnMeshCache::EndFrame() {
  // A hash seen in frame 5 goes at the end of frame 7, so a mesh drawn every other frame still
  // gets kept.
  std::erase_if(seen_, [&](const Seen& seen) { return seen.frame + 1 < frame_; });
  for (size_t i = entries_.size(); i-- > 0;)
    if (entries_[i].lastDrawn + kForgetAfterFrames < frame_) Drop(i);
  ++frame_;
  if (scratch_) {
    SDL_DestroyTexture(scratch_);
    scratch_ = nullptr;
    scratchWidth_ = scratchHeight_ = 0;
  }
  if (readBack_.capacity() > (1u << 20)) std::vector<uint32_t>().swap(readBack_);
}

}  // namespace Platform
