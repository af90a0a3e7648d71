/*
 * Draws into a surface in memory by passing the Renderer calls on to an SdlRenderer that wraps
 * SDL's software renderer. The constructor builds the chain surface, native renderer, wrapper; if
 * a step fails, the wrapper stays null and the forwarding calls check for that. Saving reads the
 * surface directly, so it first has to push out drawing that is still held back or queued.
 */
#include "Platform/Render/SoftwareRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "Platform/Core/Log.h"
#include "Platform/Render/SdlLibraries.h"
#include "Platform/Render/SdlRenderer.h"

namespace Platform {

struct SoftwareRenderer::Impl {
  SDL_Surface* surface = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  int width = 0;
  int height = 0;
  // The native renderer draws into the surface, so it must go first; the wrapper owns it and
  // destroys it on reset.
  ~Impl() {
    renderer.reset();
    if (surface) SDL_FreeSurface(surface);
  }
};

SoftwareRenderer::SoftwareRenderer(int width, int height) : impl_(std::make_unique<Impl>()) {
  impl_->width = width;
  impl_->height = height;
  // A side of exactly kMaxSide is still accepted. The requested size is already stored, so
  // outputWidth and outputHeight report it even when this check fails.
  if (width <= 0 || height <= 0 || width > Texture::kMaxSide || height > Texture::kMaxSide) {
    Log::Error("Cannot draw an image of " + std::to_string(width) + "x" + std::to_string(height) + " pixels");
    return;
  }
  impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* native = impl_->surface ? SDL_CreateSoftwareRenderer(impl_->surface) : nullptr;
  if (!native) {
    // Reached when either the surface or the renderer failed, since native is null in both cases.
    // A surface already made stays in impl_ and is freed with it.
    Log::Error(std::string("Cannot make the software renderer: ") + SDL_GetError());
    return;
  }
  impl_->renderer = std::make_unique<SdlRenderer>(native, true);
  impl_->renderer->SetPresentsToScreen(false);
  impl_->renderer->SetTargetSurface(impl_->surface);
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
SoftwareRenderer::~SoftwareRenderer() = default;

bool SoftwareRenderer::valid() const { return impl_->renderer != nullptr; }
int SoftwareRenderer::outputWidth() const { return impl_->width; }
int SoftwareRenderer::outputHeight() const { return impl_->height; }

void SoftwareRenderer::Clear(Color color) {
  if (impl_->renderer) impl_->renderer->Clear(color);
}
void SoftwareRenderer::SetViewport(const Rect& area) {
  if (impl_->renderer) impl_->renderer->SetViewport(area);
}
Rect SoftwareRenderer::viewport() const {
  return impl_->renderer ? impl_->renderer->viewport()
                         : Rect(0, 0, static_cast<float>(impl_->width), static_cast<float>(impl_->height));
}
void SoftwareRenderer::SetClip(const Rect* clip) {
  if (impl_->renderer) impl_->renderer->SetClip(clip);
}
void SoftwareRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                     std::span<const int> indices) {
  if (impl_->renderer) impl_->renderer->DrawTriangles(texture, vertices, indices);
}
void SoftwareRenderer::Present() {
  if (impl_->renderer) impl_->renderer->Present();
}
bool SoftwareRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!impl_->renderer) return Renderer::ReadPixels(rgba, width, height);
  return impl_->renderer->ReadPixels(rgba, width, height);
}

bool SoftwareRenderer::SavePng(const std::string& path) {
  if (!impl_->renderer) return false;
  // Order matters: the held-back clear must reach SDL before SDL's own command queue is flushed,
  // and both must happen before the surface is read. Otherwise the PNG could lack the background
  // or the last drawing.
  impl_->renderer->FlushClear();
  SDL_RenderFlush(impl_->renderer->native());
  SdlLibraries::EnsureImage();
  if (IMG_SavePNG(impl_->surface, path.c_str()) != 0) {
    Log::Error("Cannot write the screenshot " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace Platform
