#pragma once
// Internal to Platform/Render: turned and scaled copies as SDL's software renderer makes them,
// kept from frame to frame. That renderer scales, turns and filters a sprite into new surfaces
// on every turned copy; a sprite that comes again with the same texels, size, angle and mirroring
// (a fruit at rest) is then one blended copy of the kept result, with the same pixels.
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "Platform/Render/PixelBlend.h"
#include "Platform/Render/TurnedCopy.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace Platform {

class TransformedCopyCache {
 public:
  // Keeps at most `byteBudget` bytes of pixels; the least recently drawn go first.
  explicit TransformedCopyCache(size_t byteBudget);
  ~TransformedCopyCache();
  TransformedCopyCache(const TransformedCopyCache&) = delete;
  TransformedCopyCache& operator=(const TransformedCopyCache&) = delete;

  // Draws `copy` of `source` (the upload of texture `textureId` at `version`, filtered) into
  // `renderer`'s `viewport` as SDL_RenderCopyExF with `copy`'s colour would; false when it did
  // not draw it (the first sight of a copy), and the caller draws it itself. `viewport` and
  // `clip` (null: none) are set again after a copy was made in a scratch target. With `target`
  // (null: none), an untinted kept copy is blended into its pixels directly.
  bool Draw(SDL_Renderer* renderer, SDL_Texture* source, uint64_t textureId, uint64_t version, const TurnedCopy& copy,
            const SDL_Rect& viewport, const SDL_Rect* clip, const PixelTarget* target);
  // Forgets every copy of the texture (it changed or went).
  void Forget(uint64_t textureId);
  // Ends a frame: copies seen once and not again are forgotten, the scratch target goes.
  void EndFrame();

 private:
  static constexpr int kFree = -(1 << 30);
  struct Key {
    uint64_t textureId = 0;
    uint64_t version = 0;
    int srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0;
    uint32_t widthBits = 0, heightBits = 0;
    uint64_t degreesBits = 0;
    bool flipVertical = false;
    // The copy's whole-pixel corner on an axis where it reaches past the output's edge.
    int anchorX = kFree;
    int anchorY = kFree;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Entry {
    Key key;
    // What SDL made, ARGB rows; empty: the copy shows nothing.
    std::vector<uint32_t> pixels;
    // The same uploaded, made when first drawn through SDL (a tinted copy, or no target).
    SDL_Texture* texture = nullptr;
    bool drawnBySdl = false;  // it could not be kept whole
    // Where the kept pixels go, from the copy's whole-pixel corner as SDL places it.
    int offsetX = 0;
    int offsetY = 0;
    int width = 0;
    int height = 0;
  };
  using Order = std::list<Entry>;

  static Key KeyOf(uint64_t textureId, uint64_t version, const TurnedCopy& copy);
  // Draws the copy through SDL into a cleared scratch target and keeps what it made; false when
  // it could not be kept whole.
  bool Make(SDL_Renderer* renderer, SDL_Texture* source, const Key& key, const TurnedCopy& copy, Entry& out);
  // The kept pixels drawn by SDL, with the colour and alpha modulation of `copy`.
  void DrawThroughSdl(SDL_Renderer* renderer, Entry& entry, const TurnedCopy& copy, const SDL_FRect& target);
  static void DrawDirectly(const Entry& entry, int x, int y, const PixelTarget& target);
  void Drop(Order::iterator at);
  void Trim();

  size_t budget_;
  size_t bytes_ = 0;
  Order order_;  // most recently drawn first
  std::unordered_map<Key, Order::iterator, KeyHash> entries_;
  // Copies seen once: made into entries when they come again.
  std::unordered_map<Key, uint64_t, KeyHash> seen_;
  uint64_t frame_ = 0;
  SDL_Texture* scratch_ = nullptr;
  int scratchSide_ = 0;
  std::vector<uint32_t> readBack_;
};

}  // namespace Platform
