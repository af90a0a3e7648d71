#pragma once
#include <memory>
#include <span>
#include <vector>

#include "Platform/Core/Transform.h"
#include "Platform/Render/Affine2D.h"
#include "Platform/Render/Color.h"
#include "Platform/Render/Rect.h"
#include "Platform/Render/RenderBatch.h"
#include "Platform/Render/Texture.h"

namespace Platform {

class Canvas;

// The map from a transform's local units to world units.
Affine2D LocalToWorld(const Transform& transform);

// What a graphic draws with: the map from its local units to viewport pixels (y down), the
// alpha of the canvas groups above it, and the batch its triangles go to. Made by the canvas
// drawer for one canvas.
class DrawContext {
 public:
  // Draws `canvas` into a viewport of `width` x `height` pixels that shows the whole screen.
  DrawContext(RenderBatch& batch, const Canvas& canvas, float width, float height) {
    Begin(batch, canvas, width, height);
  }
  DrawContext() = default;
  // Starts over for another canvas, keeping the memory.
  void Begin(RenderBatch& batch, const Canvas& canvas, float width, float height);

  // Local units of `transform` -> viewport pixels, with any press feedback in force.
  Affine2D PixelMap(const Transform& transform) const;
  // World units -> viewport pixels.
  const Affine2D& worldToPixels() const { return worldToPixels_; }
  // True while no press feedback scales what is drawn.
  bool unscaled() const { return scale_.size() == 1 || (scale_.back().a == 1 && scale_.back().d == 1); }
  // Local units of `transform` -> viewport pixels, leaving press feedback out.
  Affine2D PixelMapUnscaled(const Transform& transform) const { return worldToPixels_ * LocalToWorld(transform); }
  // Product of the group alphas in force.
  float alpha() const { return alpha_.back(); }

  // A textured (or, without texture, filled) rectangle given in local units; v runs from the top.
  void AddQuad(const std::shared_ptr<const Texture>& texture, const Affine2D& map, const Rect& local, float u0,
               float vTop, float u1, float vBottom, Color color);
  // A texture drawn one texel per pixel with its top left at `x`, `y` (viewport pixels).
  void AddPixelQuad(const std::shared_ptr<const Texture>& texture, float x, float y, Color color);
  // Triangles from local points with their texture coordinates.
  void AddTriangles(const std::shared_ptr<const Texture>& texture, const Affine2D& map, std::span<const Vector2> local,
                    std::span<const Vector2> uv, std::span<const int> indices, Color color);

  RenderBatch& batch() { return *batch_; }

  // Drawer side: settings for a subtree.
  void PushAlpha(float alpha) { alpha_.push_back(alpha_.back() * alpha); }
  void PopAlpha() {
    if (alpha_.size() > 1) alpha_.pop_back();
  }
  // Scales what follows by `scale` around the pixel `center` (press feedback).
  void PushScale(float scale, Vector2 center) {
    scale_.push_back(Affine2D::ScaleAround(scale, center.x, center.y) * scale_.back());
  }
  void PopScale() {
    if (scale_.size() > 1) scale_.pop_back();
  }

 private:
  RenderBatch* batch_ = nullptr;
  Affine2D worldToPixels_;
  std::vector<float> alpha_{1.0f};
  std::vector<Affine2D> scale_{Affine2D{}};
  std::vector<Vertex> scratch_;
};

}  // namespace Platform
