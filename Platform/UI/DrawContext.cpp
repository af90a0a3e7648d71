/*
 * Turns shapes given in local units into vertices in viewport pixels, multiplies in the alpha in
 * force and hands them to the batch. Begin has to run before any drawing, as it sets the batch and
 * the world-to-pixel map and cuts the alpha and scale stacks back to their base entries.
 */
#include "Platform/UI/DrawContext.h"

#include "Platform/Core/Application.h"
#include "Platform/UI/Canvas.h"

namespace Platform {

Affine2D LocalToWorld(const Transform& transform) {
  // An affine map is fixed by where it sends the origin and the two unit points: the differences
  // are its axes, the origin its translation.
  const Vector3 origin = transform.TransformPoint({0, 0});
  const Vector3 x = transform.TransformPoint({1, 0});
  const Vector3 y = transform.TransformPoint({0, 1});
  return {x.x - origin.x, x.y - origin.y, y.x - origin.x, y.y - origin.y, origin.x, origin.y};
}

void DrawContext::Begin(RenderBatch& batch, const Canvas& canvas, float width, float height) {
  batch_ = &batch;
  // Keeps the bottom entry, alpha 1 and the identity scale, which the Pop methods never remove
  // either.
  alpha_.resize(1);
  scale_.resize(1);
  // The viewport may differ from the screen size (a screenshot of another size): scale to fit.
  const float screenH = static_cast<float>(Application::screenHeight());
  // A screen 2400 high shown in a viewport 1200 high gives 0.5. Only heights are compared, so one
  // factor serves both axes.
  const float fit = screenH > 0 ? height / screenH : 1;
  const float ppu = canvas.pixelsPerWorldUnit() * fit;
  // World y points up and pixel y down, hence the negative scale; the world origin lands in the
  // middle of the viewport.
  worldToPixels_ = {ppu, 0, 0, -ppu, width / 2, height / 2};
  scratch_.reserve(64);
}

Affine2D DrawContext::PixelMap(const Transform& transform) const {
  // Applied from right to left: local to world, world to pixels, then the press scale, whose
  // center is given in pixels.
  return scale_.back() * worldToPixels_ * LocalToWorld(transform);
}

void DrawContext::AddQuad(const std::shared_ptr<const Texture>& texture, const Affine2D& map, const Rect& local,
                          float u0, float vTop, float u1, float vBottom, Color color) {
  if (local.width == 0 || local.height == 0) return;
  color.a *= alpha();
  if (color.a <= 0) return;
  // The top edge is the local yMax, so it pairs with vTop.
  const Vector2 tl = map.Apply({local.xMin(), local.yMax()});
  const Vector2 tr = map.Apply({local.xMax(), local.yMax()});
  const Vector2 br = map.Apply({local.xMax(), local.yMin()});
  const Vector2 bl = map.Apply({local.xMin(), local.yMin()});
  const Vertex corners[4] = {{tl.x, tl.y, color, u0, vTop},
                             {tr.x, tr.y, color, u1, vTop},
                             {br.x, br.y, color, u1, vBottom},
                             {bl.x, bl.y, color, u0, vBottom}};
  batch_->AddQuad(texture, corners);
}

void DrawContext::AddPixelQuad(const std::shared_ptr<const Texture>& texture, float x, float y, Color color) {
  // The quad's size comes from the texture, so there is nothing to draw without one.
  if (!texture) return;
  color.a *= alpha();
  if (color.a <= 0) return;
  const float w = static_cast<float>(texture->width());
  const float h = static_cast<float>(texture->height());
  const Vertex corners[4] = {
      {x, y, color, 0, 0}, {x + w, y, color, 1, 0}, {x + w, y + h, color, 1, 1}, {x, y + h, color, 0, 1}};
  batch_->AddQuad(texture, corners);
}

void DrawContext::AddTriangles(const std::shared_ptr<const Texture>& texture, const Affine2D& map,
                               std::span<const Vector2> local, std::span<const Vector2> uv,
                               std::span<const int> indices, Color color) {
  color.a *= alpha();
  if (color.a <= 0 || local.empty()) return;
  scratch_.clear();
  for (size_t i = 0; i < local.size(); ++i) {
    const Vector2 p = map.Apply(local[i]);
    // Points beyond the end of `uv` get the coordinate (0, 0).
    const Vector2 t = i < uv.size() ? uv[i] : Vector2{};
    scratch_.push_back({p.x, p.y, color, t.x, t.y});
  }
  batch_->AddTriangles(texture, scratch_, indices);
}

}  // namespace Platform
