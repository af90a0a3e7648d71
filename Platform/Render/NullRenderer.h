#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Platform/Render/Renderer.h"

namespace Platform {

// Draws nothing and remembers every draw call of the frame, for tests of what is drawn where.
class NullRenderer : public Renderer {
 public:
  struct DrawCall {
    // Name of the texture drawn, empty for a fill.
    std::string texture;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::optional<Rect> clip;
  };

  NullRenderer(int width, int height) : width_(width), height_(height) {}

  int outputWidth() const override { return width_; }
  int outputHeight() const override { return height_; }
  void Clear(Color color) override;
  void SetViewport(const Rect& area) override;
  Rect viewport() const override { return viewport_; }
  void SetClip(const Rect* clip) override;
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
  void Present() override { ++presented_; }

  // The calls since the last Clear, in order.
  const std::vector<DrawCall>& calls() const { return calls_; }
  Color clearColor() const { return clearColor_; }
  int presentedFrames() const { return presented_; }

 private:
  int width_;
  int height_;
  Rect viewport_;
  std::optional<Rect> clip_;
  Color clearColor_;
  std::vector<DrawCall> calls_;
  int presented_ = 0;
};

}  // namespace Platform
