#pragma once
#include <iterator>
#include <memory>
#include <span>
#include <vector>

#include "Platform/Render/Renderer.h"

namespace Platform {

// Gathers triangles that share a texture and a clip into one draw call. It holds the texture
// of the batch being gathered, so a texture let go of meanwhile (a text cache entry) stays
// valid until drawn. Nested clips intersect. Between BeginFrame and EndFrame it holds every draw
// of the frame and leaves out what a later opaque cover over the whole viewport hides.
class RenderBatch {
 public:
  explicit RenderBatch(Renderer& renderer) : renderer_(renderer) {
    vertices_.reserve(1024);
    indices_.reserve(1536);
  }
  // Whatever is still gathered is dropped: Flush first.
  ~RenderBatch() = default;
  RenderBatch(const RenderBatch&) = delete;
  RenderBatch& operator=(const RenderBatch&) = delete;

  // Corners in order around the quad (top left, top right, bottom right, bottom left or any
  // consistent winding).
  void AddQuad(const std::shared_ptr<const Texture>& texture, const Vertex (&corners)[4]);
  // Triangles by `indices` into `vertices`.
  void AddTriangles(const std::shared_ptr<const Texture>& texture, std::span<const Vertex> vertices,
                    std::span<const int> indices);
  // Limits drawing to `clip` (viewport pixels) within the current clip, until PopClip.
  void PushClip(const Rect& clip);
  void PopClip();
  // The clip in force, or null.
  const Rect* clip() const { return clips_.empty() ? nullptr : &clips_.back(); }
  // Fully clipped away: nothing drawn now would show.
  bool clippedOut() const { return !clips_.empty() && clips_.back().empty(); }
  void Flush();
  // Forgets what was gathered without drawing it, and every clip.
  void Discard();

  // From here the draws of the frame are held (with their textures) until EndFrame.
  void BeginFrame();
  // Draws what was held, in order, from the last one-colour opaque rectangle that covers the
  // whole viewport unclipped (a loading screen over the lobby): what lies under it never shows,
  // so it is not drawn, its textures not even decoded.
  void EndFrame();

  Renderer& renderer() { return renderer_; }

 private:
  // A draw or a change of clip held until EndFrame; indices are relative to `firstVertex`.
  struct Held {
    std::shared_ptr<const Texture> texture;
    size_t firstVertex = 0;
    size_t vertexCount = 0;
    size_t firstIndex = 0;
    size_t indexCount = 0;
    bool setsClip = false;
    bool clipped = false;
    Rect clip;
  };

  void Switch(const std::shared_ptr<const Texture>& texture);
  void SetRendererClip(const Rect* clip);
  // The held draw and the index within it from which drawing shows (nothing before it does).
  void FindCover(size_t& held, size_t& index) const;

  Renderer& renderer_;
  std::shared_ptr<const Texture> texture_;
  bool hasTexture_ = false;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Rect> clips_;
  bool holding_ = false;
  // Where the triangles being gathered start in vertices_ and indices_ (0 unless holding).
  size_t batchVertex_ = 0;
  size_t batchIndex_ = 0;
  std::vector<Held> held_;
};

}  // namespace Platform
