#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Platform/Render/Color.h"
#include "Platform/Render/Rect.h"
#include "Platform/Render/Texture.h"

namespace Platform {

class RenderBatch;

// A corner of a triangle: pixels from the top left of the viewport, a colour that tints the
// texture (or fills, untextured), and texture coordinates (u from the left, v from the top).
struct Vertex {
  float x = 0;
  float y = 0;
  Color color;
  float u = 0;
  float v = 0;
};

// Where drawing goes: the window (SDL renderer), an image in memory (software renderer, for
// screenshots) or nowhere (null renderer, for tests). Colours blend with straight alpha.
//   Clear -> SetViewport -> SetClip / DrawTriangles ... -> Present
class Renderer {
 public:
  Renderer();
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Size of the whole output in pixels.
  virtual int outputWidth() const = 0;
  virtual int outputHeight() const = 0;

  // Starts a frame: the whole output in `color`; the viewport is the whole output; no clip.
  virtual void Clear(Color color) = 0;
  // The part of the output drawn into (output pixels); coordinates are relative to it from here
  // on and the clip is removed.
  virtual void SetViewport(const Rect& area) = 0;
  virtual Rect viewport() const = 0;
  // Only pixels inside `clip` (viewport pixels) change; null draws everywhere again.
  virtual void SetClip(const Rect* clip) = 0;
  // Triangles of `vertices` picked by `indices` (three a triangle), textured when `texture` is
  // given, else filled with the vertex colours.
  virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices) = 0;
  // Fills a rectangle of the viewport.
  virtual void FillRect(const Rect& area, Color color);
  // Ends the frame (shows it, for a window).
  virtual void Present() = 0;
  // The output as RGBA rows from the top; false when this backend keeps no pixels.
  virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

  // A batch that draws into this renderer, kept from frame to frame so drawing reuses its
  // memory.
  RenderBatch& batch();

 private:
  std::unique_ptr<RenderBatch> batch_;
};

}  // namespace Platform
