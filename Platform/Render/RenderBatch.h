#pragma once
#include <iterator>
#include <memory>
#include <span>
#include <vector>

#include "Platform/Render/Renderer.h"

namespace Platform {

// Gathers triangles that share a texture and a clip into one draw call. It holds the texture
// of the batch being gathered, so a texture let go of meanwhile (a text cache entry) stays
// valid until drawn. Nested clips intersect.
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

  Renderer& renderer() { return renderer_; }

 private:
  void Switch(const std::shared_ptr<const Texture>& texture);

  Renderer& renderer_;
  std::shared_ptr<const Texture> texture_;
  bool hasTexture_ = false;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Rect> clips_;
};

}  // namespace Platform
