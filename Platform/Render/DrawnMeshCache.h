#pragma once
// Internal to Platform/Render: what SDL's software renderer draws of a textured mesh that comes
// again unchanged (a backdrop stretched to the screen, a panel), kept from frame to frame. SDL
// scales such a picture through new surfaces on every draw; a kept one is a plain copy. Meshes
// whose every drawn pixel is opaque are kept as SDL's pixels: a straight copy of those gives the
// same pixels as SDL's blending, whatever lies under them. A see-through mesh (a panel) is kept
// when the renderer's pixels can be written directly, SDL rasterises all of it and no pixel is
// drawn twice: as the texels it draws unblended, premultiplied, blended over the output the way
// SDL's rasteriser blends them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Platform/Render/PixelBlend.h"
#include "Platform/Render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace Platform {

class DrawnMeshCache {
 public:
  // Keeps at most `byteBudget` bytes of pixels; the least recently drawn go first.
  explicit DrawnMeshCache(size_t byteBudget);
  ~DrawnMeshCache();
  DrawnMeshCache(const DrawnMeshCache&) = delete;
  DrawnMeshCache& operator=(const DrawnMeshCache&) = delete;

  // Draws the triangles of `source` (the upload of texture `textureId` at `version`) that
  // `drawUnblended()` draws, into `renderer`'s output of `outputWidth` x `outputHeight` with
  // `viewport` and `clip` (null: none) in force, as SDL blending them would. `drawUnblended`
  // draws them with the viewport and clip set, in the texture's blend mode (which is set to none
  // for it), into a scratch target when the mesh is kept; `drawCoverage` draws the same
  // triangles, each on its own, adding one to the blue of each pixel they cover. False when
  // nothing was drawn and the caller draws them itself. `beforeDrawing(coversOutput)` runs just
  // before the kept pixels are drawn, telling whether they replace every pixel of the output.
  // `target` (null: none) is the output's pixels, when they may be written directly.
  template <class DrawFn, class CoverageFn, class BeforeFn>
  bool Draw(SDL_Renderer* renderer, SDL_Texture* source, uint64_t textureId, uint64_t version,
            std::span<const Vertex> vertices, std::span<const int> indices, int outputWidth, int outputHeight,
            const SDL_Rect& viewport, const SDL_Rect* clip, const PixelTarget* target, DrawFn&& drawUnblended,
            CoverageFn&& drawCoverage, BeforeFn&& beforeDrawing) {
    const Probe probe{textureId, version, vertices, indices, viewport, clip};
    const Lookup found = Find(probe);
    if (found.entry < 0 && !found.seenBefore) return false;
    int at = found.entry;
    if (at < 0) {
      if (!BeginMaking(renderer, outputWidth, outputHeight, viewport, clip)) {
        Restore(renderer, viewport, clip);
        return false;
      }
      SetUnblended(source, true);
      drawUnblended();
      SetUnblended(source, false);
      // A see-through mesh is kept when SDL rasterises all of it (it copies a rectangle it finds
      // instead, which rounds otherwise: blended over nothing, the alpha tells the two apart) and
      // no pixel is drawn twice.
      const auto keepsSeeThrough = [&](const PixelBox& area, const std::vector<uint32_t>& unblended) {
        if (!target || !target->triangles || !BeginMaking(renderer, outputWidth, outputHeight, viewport, clip))
          return false;
        drawUnblended();  // blended this time
        if (!ReadArea(renderer, area) || !RasterisedOverNothing(unblended)) return false;
        if (!BeginMaking(renderer, outputWidth, outputHeight, viewport, clip)) return false;
        drawCoverage();
        return ReadArea(renderer, area) && CoveredOnce();
      };
      at = FinishMaking(renderer, probe, found.hash, vertices, indices, outputWidth, outputHeight, keepsSeeThrough);
      Restore(renderer, viewport, clip);
      if (at < 0) return false;
    }
    const Entry* entry = Use(at);
    if (!entry || (entry->seeThrough && !target)) return false;
    beforeDrawing(CoversOutput(*entry, outputWidth, outputHeight));
    DrawKept(renderer, *entry, viewport, target);
    return true;
  }

  // Forgets every mesh of the texture (it changed or went).
  void Forget(uint64_t textureId);
  // Ends a frame: meshes seen once and not again are forgotten, the scratch target goes.
  void EndFrame();

 private:
  // A draw as asked for, looked up without copying it.
  struct Probe {
    uint64_t textureId;
    uint64_t version;
    std::span<const Vertex> vertices;
    std::span<const int> indices;
    const SDL_Rect& viewport;
    const SDL_Rect* clip;
  };
  struct Entry {
    uint64_t hash = 0;
    uint64_t textureId = 0;
    uint64_t version = 0;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    int viewport[4] = {};
    bool clipped = false;
    int clip[4] = {};
    // What was drawn: none (a mesh not kept: see-through pixels that cannot be kept, drawn by
    // SDL each time), the opaque pixels' box and whether every pixel in it is opaque, or the
    // unblended pixels of a see-through mesh, blended directly.
    bool kept = false;
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    bool solid = false;
    // A see-through mesh's pixels are kept premultiplied, as SDL's rasteriser blends them.
    bool seeThrough = false;
    std::vector<uint32_t> pixels;
    uint64_t lastDrawn = 0;
  };
  struct Lookup {
    uint64_t hash = 0;
    int entry = -1;
    bool seenBefore = false;
  };

  static uint64_t HashOf(const Probe& probe);
  static bool Matches(const Entry& entry, const Probe& probe);
  static void SetUnblended(SDL_Texture* source, bool unblended);
  Lookup Find(const Probe& probe);
  bool BeginMaking(SDL_Renderer* renderer, int outputWidth, int outputHeight, const SDL_Rect& viewport,
                   const SDL_Rect* clip);
  // Keeps what the mesh drew unblended into the scratch. A see-through one is kept only when
  // `keepsSeeThrough(area, unblended)` says its pixels blended as kept are SDL's.
  template <class KeepsSeeThroughFn>
  int FinishMaking(SDL_Renderer* renderer, const Probe& probe, uint64_t hash, std::span<const Vertex> vertices,
                   std::span<const int> indices, int outputWidth, int outputHeight,
                   KeepsSeeThroughFn&& keepsSeeThrough) {
    Entry entry = StartEntry(probe, hash, vertices, indices);
    PixelBox area;
    const Drawn drawn = ReadDrawn(renderer, probe, vertices, outputWidth, outputHeight, area);
    if (drawn == Drawn::SeeThrough) {
      // The scratch's pixels are read before it is drawn again.
      const std::vector<uint32_t> unblended = readBack_;
      if (keepsSeeThrough(area, unblended)) KeepSeeThrough(unblended, area, entry);
    } else if (drawn == Drawn::Opaque) {
      KeepOpaque(renderer, area, entry);
    } else if (drawn == Drawn::Nothing) {
      entry.kept = true;  // wholly outside the output: nothing to draw
    }
    return Add(std::move(entry));
  }
  enum class Drawn { Unreadable, Nothing, Opaque, SeeThrough };
  Entry StartEntry(const Probe& probe, uint64_t hash, std::span<const Vertex> vertices, std::span<const int> indices);
  // Reads the scratch where the mesh can have drawn (`area`, output pixels) into readBack_.
  Drawn ReadDrawn(SDL_Renderer* renderer, const Probe& probe, std::span<const Vertex> vertices, int outputWidth,
                  int outputHeight, PixelBox& area);
  void KeepOpaque(SDL_Renderer* renderer, const PixelBox& area, Entry& entry);
  void KeepSeeThrough(const std::vector<uint32_t>& unblended, const PixelBox& area, Entry& entry);
  // Reads the scratch's `area` (output pixels) into readBack_.
  bool ReadArea(SDL_Renderer* renderer, const PixelBox& area);
  // Whether no pixel read back was covered twice by the coverage drawing.
  bool CoveredOnce() const;
  // Whether the pixels read back are `unblended` as SDL's rasteriser blends them over nothing.
  bool RasterisedOverNothing(const std::vector<uint32_t>& unblended) const;
  int Add(Entry entry);
  static size_t BytesOf(const Entry& entry);
  static void Restore(SDL_Renderer* renderer, const SDL_Rect& viewport, const SDL_Rect* clip);
  // The entry at `at` as drawn this frame; null when its mesh is not kept.
  const Entry* Use(int at);
  static bool CoversOutput(const Entry& entry, int outputWidth, int outputHeight);
  static void DrawKept(SDL_Renderer* renderer, const Entry& entry, const SDL_Rect& viewport, const PixelTarget* target);
  void Drop(size_t at);
  void Trim(size_t keep);

  size_t budget_;
  size_t bytes_ = 0;
  std::vector<Entry> entries_;
  // Hashes of draws seen once (and the frame): made into entries when they come again.
  struct Seen {
    uint64_t hash;
    uint64_t frame;
  };
  std::vector<Seen> seen_;
  uint64_t frame_ = 0;
  SDL_Texture* scratch_ = nullptr;
  int scratchWidth_ = 0;
  int scratchHeight_ = 0;
  std::vector<uint32_t> readBack_;
};

}  // namespace Platform
