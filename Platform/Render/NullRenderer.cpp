/*
 * Records draw calls instead of drawing them: Clear starts a new list and resets viewport and
 * clip, and DrawTriangles stores copies of its vertices and indices with the clip in force at that
 * moment.
 */
#include "Platform/Render/NullRenderer.h"

namespace Platform {

void NullRenderer::Clear(Color color) {
  clearColor_ = color;
  calls_.clear();
  viewport_ = Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_));
  clip_.reset();
}

void NullRenderer::SetViewport(const Rect& area) {
  viewport_ = area;
  // Changing the viewport drops the clip, so a clip must be set afterwards.
  clip_.reset();
}

void NullRenderer::SetClip(const Rect* clip) {
  if (clip) {
    clip_ = *clip;
  } else {
    clip_.reset();
  }
}

void NullRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                 std::span<const int> indices) {
  calls_.push_back({texture ? texture->name() : std::string(), std::vector<Vertex>(vertices.begin(), vertices.end()),
                    std::vector<int>(indices.begin(), indices.end()), clip_});
}

}  // namespace Platform
