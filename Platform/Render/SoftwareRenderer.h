#pragma once
#include <memory>
#include <string>

#include "Platform/Render/Renderer.h"

namespace Platform {

// Draws into an image in memory with SDL's software renderer: headless screenshots. Works
// without a display.
class SoftwareRenderer : public Renderer {
 public:
  SoftwareRenderer(int width, int height);
  ~SoftwareRenderer() override;

  // False when the image could not be made (an error was logged); drawing then does nothing.
  bool valid() const;

  int outputWidth() const override;
  int outputHeight() const override;
  void Clear(Color color) override;
  void SetViewport(const Rect& area) override;
  Rect viewport() const override;
  void SetClip(const Rect* clip) override;
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
  void Present() override;
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

  // Writes what was drawn as a PNG; false (and an error logged) when it cannot.
  bool SavePng(const std::string& path);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform
