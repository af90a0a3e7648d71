#pragma once
// Internal to Platform: drawing through an SDL renderer. The desktop host wraps its window's
// renderer in one and SoftwareRenderer wraps one that draws into memory; nothing above
// Platform/ includes this header.
#include <memory>

#include "Platform/Render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Platform {

class SdlRenderer : public Renderer {
 public:
  // Draws with `renderer`; destroys it at the end when `owned`.
  SdlRenderer(SDL_Renderer* renderer, bool owned);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  int outputWidth() const override;
  int outputHeight() const override;
  void Clear(Color color) override;
  void SetViewport(const Rect& area) override;
  Rect viewport() const override { return viewport_; }
  void SetClip(const Rect* clip) override;
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
  void Present() override;
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

  SDL_Renderer* native() const { return renderer_; }
  // Textures uploaded and still alive.
  size_t uploadedTextureCount() const;
  // Draws into memory: presenting only finishes the queued drawing.
  void SetPresentsToScreen(bool presents) { presentsToScreen_ = presents; }
  // The surface a software `renderer` draws into, which the renderer may then write itself
  // where that gives SDL's own pixels faster (kept pictures blended over rows at a time).
  void SetTargetSurface(SDL_Surface* surface);
  // Draws a clear asked for and still held back (an opaque picture over the whole output
  // would have replaced it); before the output is read.
  void FlushClear();

 private:
  struct Uploads;

  // Triangles as SDL draws them, or their kept pixels on a software rasteriser.
  void DrawGeometry(SDL_Texture* native, const Texture* texture, std::span<const Vertex> vertices,
                    std::span<const int> indices);
  // Triangles handed to SDL (cut first where its software rasteriser needs it); with `coverage`,
  // untextured in one colour, to count how often each pixel is drawn.
  void DrawGeometryNow(SDL_Texture* native, const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices, bool coverage = false);

  SDL_Renderer* renderer_;
  bool owned_;
  bool presentsToScreen_ = true;
  Rect viewport_;
  std::unique_ptr<Uploads> uploads_;
};

}  // namespace Platform
