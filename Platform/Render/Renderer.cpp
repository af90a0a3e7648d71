/*
 * Holds what backends share: a batch created on first use, a rectangle fill made of two triangles,
 * and a pixel read that reports failure unless overridden.
 */
#include "Platform/Render/Renderer.h"

#include "Platform/Render/RenderBatch.h"

namespace Platform {

Renderer::Renderer() = default;

Renderer::~Renderer() {
  // The batch's last flush still draws here; after that nothing may.
  if (batch_) batch_->Discard();
}

RenderBatch& Renderer::batch() {
  if (!batch_) batch_ = std::make_unique<RenderBatch>(*this);
  return *batch_;
}

void Renderer::FillRect(const Rect& area, Color color) {
  const Vertex quad[4] = {{area.xMin(), area.yMin(), color, 0, 0},
                          {area.xMax(), area.yMin(), color, 1, 0},
                          {area.xMax(), area.yMax(), color, 1, 1},
                          {area.xMin(), area.yMax(), color, 0, 1}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  // Goes straight to DrawTriangles, past the batch, so triangles still gathered there land on top
  // unless flushed first.
  DrawTriangles(nullptr, quad, kIndices);
}

bool Renderer::ReadPixels(std::vector<uint8_t>& /*rgba*/, int& width, int& height) {
  width = 0;
  height = 0;
  return false;
}

}  // namespace Platform
