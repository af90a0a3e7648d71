#include "Platform/Render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "Platform/Core/Log.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Render/DrawnMeshCache.h"
#include "Platform/Render/PixelBlend.h"
#include "Platform/Render/TransformedCopyCache.h"
#include "Platform/Render/TriangleSplitter.h"
#include "Platform/Render/TurnedCopy.h"

namespace Platform {

// The renderer's copies of textures, by texture id; a copy goes when its texture does.
struct SdlRenderer::Uploads {
  struct Entry {
    WeakRef<Texture> source;
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
  };
  std::unordered_map<uint64_t, Entry> entries;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> coverageIndices;
  // SDL's software rasteriser maps large textured triangles wrongly; they are cut first.
  bool softwareRaster = false;
  TriangleSplitter splitter;
  // Turned copies kept for the software rasteriser (resting fruits come again unchanged).
  TransformedCopyCache copies{kCopyCacheBytes};
  // Unchanged opaque meshes kept for it (the backdrop stretched to the screen).
  DrawnMeshCache meshes{kMeshCacheBytes};
  // A clear asked for and not yet drawn: an opaque picture over the whole output makes it moot.
  bool clearPending = false;
  SDL_Color clearColor{};
  // The clip in force (viewport pixels), restored after a turned copy was kept.
  SDL_Rect clip{};
  bool clipped = false;
  // The software surface drawn into, when kept pictures may be blended into it directly (where
  // SDL blends as PixelBlend does).
  SDL_Surface* surface = nullptr;
  PixelTarget target;
  bool reportedFailure = false;

  static constexpr size_t kCopyCacheBytes = 32u << 20;
  static constexpr size_t kMeshCacheBytes = 48u << 20;

  ~Uploads() {
    for (auto& [id, entry] : entries)
      if (entry.texture) SDL_DestroyTexture(entry.texture);
  }

  SDL_Texture* Get(SDL_Renderer* renderer, const Texture& source) {
    Entry& entry = entries[source.id()];
    if (entry.texture && entry.version == source.version()) return entry.texture;
    if (entry.texture) {
      copies.Forget(source.id());
      meshes.Forget(source.id());
    }
    if (!entry.texture || !entry.source) {
      if (entry.texture) SDL_DestroyTexture(entry.texture);
      entry.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, source.width(),
                                        source.height());
      entry.source = WeakRef<Texture>(const_cast<Texture*>(&source));
      if (!entry.texture) {
        if (!reportedFailure) Log::Error(std::string("Cannot upload a texture: ") + SDL_GetError());
        reportedFailure = true;
        entries.erase(source.id());
        return nullptr;
      }
      SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureScaleMode(
        entry.texture, source.filterMode == Texture::FilterMode::Bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_UpdateTexture(entry.texture, nullptr, source.pixels().data(), source.width() * 4);
    entry.version = source.version();
    // The driver keeps its own copy (SDL's software renderer too, in a surface of its own; nothing
    // drawn reads the texture's pixels after this); one decoded from a file is decoded again if
    // needed.
    source.ReleasePixels();
    return entry.texture;
  }

  // The output's pixels where drawing in `view` with the clip in force may change them, as SDL's
  // software renderer clips; null when they are not to be written directly.
  const PixelTarget* Target(const SDL_Rect& view) {
    if (!surface) return nullptr;
    SDL_Rect area = view;
    if (clipped) {
      const SDL_Rect inView{clip.x + view.x, clip.y + view.y, clip.w, clip.h};
      if (!SDL_IntersectRect(&view, &inView, &area)) area = SDL_Rect{};
    }
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&area, &whole, &area)) area = SDL_Rect{};
    target.pixels = static_cast<uint32_t*>(surface->pixels);
    target.stride = static_cast<size_t>(surface->pitch) / 4;
    target.clipX0 = area.x;
    target.clipY0 = area.y;
    target.clipX1 = area.x + area.w;
    target.clipY1 = area.y + area.h;
    return &target;
  }

  void Sweep() {
    for (auto it = entries.begin(); it != entries.end();) {
      if (it->second.source) {
        ++it;
        continue;
      }
      SDL_DestroyTexture(it->second.texture);
      copies.Forget(it->first);
      meshes.Forget(it->first);
      it = entries.erase(it);
    }
  }
};

namespace {
SDL_Rect WholePixels(const Rect& r) {
  return SDL_Rect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool owned)
    : renderer_(renderer), owned_(owned), uploads_(std::make_unique<Uploads>()) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  uploads_->softwareRaster = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  viewport_ = Rect(0, 0, static_cast<float>(outputWidth()), static_cast<float>(outputHeight()));
}

void SdlRenderer::SetTargetSurface(SDL_Surface* surface) {
  // Only a plain ARGB surface, the format PixelBlend blends into, and only as far as it blends
  // as this SDL does.
  const bool usable = surface && uploads_->softwareRaster && surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
                      !SDL_MUSTLOCK(surface);
  uploads_->target.copies = usable && PixelBlend::MatchesSdlCopies();
  uploads_->target.triangles = usable && PixelBlend::MatchesSdlTriangles();
  uploads_->surface = uploads_->target.copies || uploads_->target.triangles ? surface : nullptr;
}

SdlRenderer::~SdlRenderer() {
  uploads_.reset();
  if (owned_ && renderer_) SDL_DestroyRenderer(renderer_);
}

int SdlRenderer::outputWidth() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderer::outputHeight() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlRenderer::Clear(Color color) {
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  uploads_->clipped = false;
  viewport_ = Rect(0, 0, static_cast<float>(outputWidth()), static_cast<float>(outputHeight()));
  uploads_->clearColor = {Color::Byte(color.r), Color::Byte(color.g), Color::Byte(color.b), Color::Byte(color.a)};
  uploads_->clearPending = true;
}

void SdlRenderer::FlushClear() {
  if (!uploads_->clearPending) return;
  uploads_->clearPending = false;
  const SDL_Color& c = uploads_->clearColor;
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::SetViewport(const Rect& area) {
  const SDL_Rect r{static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)),
                   static_cast<int>(std::lround(area.width)), static_cast<int>(std::lround(area.height))};
  SDL_RenderSetClipRect(renderer_, nullptr);
  uploads_->clipped = false;
  SDL_RenderSetViewport(renderer_, &r);
  viewport_ = Rect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h));
}

void SdlRenderer::SetClip(const Rect* clip) {
  uploads_->clipped = clip != nullptr;
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const int x0 = static_cast<int>(std::floor(clip->xMin()));
  const int y0 = static_cast<int>(std::floor(clip->yMin()));
  const int x1 = static_cast<int>(std::ceil(clip->xMax()));
  const int y1 = static_cast<int>(std::ceil(clip->yMax()));
  // SDL takes an empty clip rectangle as "no clip"; an empty clip must hide everything.
  uploads_->clip = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &uploads_->clip);
}

void SdlRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
  if (vertices.empty() || indices.empty()) return;
  SDL_Texture* native = texture ? uploads_->Get(renderer_, *texture) : nullptr;
  if (texture && !native) return;
  if (!texture || !uploads_->softwareRaster || texture->filterMode != Texture::FilterMode::Bilinear) {
    DrawGeometry(native, texture, vertices, indices);
    return;
  }
  // SDL's software rasteriser samples triangles unfiltered but filters turned copies: turned
  // sprites go as copies, everything between them (and meshes of several quads) as triangles, in
  // the order given.
  size_t run = 0;
  size_t i = 0;
  TurnedCopy copy;
  while (i + 3 <= indices.size()) {
    const std::span<const int> quad = indices.subspan(i, std::min<size_t>(6, indices.size() - i));
    const bool adjoins = (i >= 6 && TurnedCopy::Adjoin(vertices, quad, indices.subspan(i - 6, 6))) ||
                         (i + 12 <= indices.size() && TurnedCopy::Adjoin(vertices, quad, indices.subspan(i + 6, 6)));
    if (i + 6 <= indices.size() && !adjoins &&
        TurnedCopy::Find(vertices, &indices[i], &indices[i + 3], texture->width(), texture->height(), copy)) {
      DrawGeometry(native, texture, vertices, indices.subspan(run, i - run));
      FlushClear();
      const SDL_Rect source{copy.srcX, copy.srcY, copy.srcWidth, copy.srcHeight};
      const SDL_FRect target{copy.x, copy.y, copy.width, copy.height};
      const SDL_Rect view = WholePixels(viewport_);
      if (!uploads_->copies.Draw(renderer_, native, texture->id(), texture->version(), copy, view,
                                 uploads_->clipped ? &uploads_->clip : nullptr, uploads_->Target(view))) {
        SDL_SetTextureColorMod(native, Color::Byte(copy.color.r), Color::Byte(copy.color.g), Color::Byte(copy.color.b));
        SDL_SetTextureAlphaMod(native, Color::Byte(copy.color.a));
        SDL_RenderCopyExF(renderer_, native, &source, &target, copy.degrees, nullptr,
                          copy.flipVertical ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        SDL_SetTextureColorMod(native, 255, 255, 255);
        SDL_SetTextureAlphaMod(native, 255);
      }
      i += 6;
      run = i;
    } else {
      i += 3;
    }
  }
  DrawGeometry(native, texture, vertices, indices.subspan(run));
}

void SdlRenderer::DrawGeometry(SDL_Texture* native, const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) {
  if (indices.empty()) return;
  if (native && uploads_->softwareRaster) {
    const SDL_Rect view = WholePixels(viewport_);
    const auto drawUnblended = [&] { DrawGeometryNow(native, texture, vertices, indices); };
    const auto drawCoverage = [&] {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
      DrawGeometryNow(native, texture, vertices, indices, true);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    };
    const auto beforeDrawing = [&](bool coversOutput) {
      if (coversOutput) uploads_->clearPending = false;
      FlushClear();
    };
    if (uploads_->meshes.Draw(renderer_, native, texture->id(), texture->version(), vertices, indices, outputWidth(),
                              outputHeight(), view, uploads_->clipped ? &uploads_->clip : nullptr,
                              uploads_->Target(view), drawUnblended, drawCoverage, beforeDrawing))
      return;
  }
  FlushClear();
  DrawGeometryNow(native, texture, vertices, indices);
}

void SdlRenderer::DrawGeometryNow(SDL_Texture* native, const Texture* texture, std::span<const Vertex> vertices,
                                  std::span<const int> indices, bool coverage) {
  if (texture && uploads_->softwareRaster &&
      uploads_->splitter.Split(vertices, indices, texture->width(), texture->height(), viewport_.width,
                               viewport_.height)) {
    vertices = uploads_->splitter.vertices();
    indices = uploads_->splitter.indices();
    if (indices.empty()) return;
  }
  auto& out = uploads_->vertices;
  if (coverage) {
    // Every triangle with corners of its own: SDL fills two triangles that share an edge of a
    // rectangle as one rectangle, blended whatever the draw's blend mode.
    out.resize(indices.size());
    auto& each = uploads_->coverageIndices;
    each.resize(indices.size());
    for (size_t i = 0; i < indices.size(); ++i) {
      const Vertex& v = vertices[static_cast<size_t>(indices[i])];
      out[i] = SDL_Vertex{{v.x, v.y}, {1, 1, 1, 255}, {0, 0}};
      each[i] = static_cast<int>(i);
    }
    SDL_RenderGeometry(renderer_, nullptr, out.data(), static_cast<int>(out.size()), each.data(),
                       static_cast<int>(each.size()));
    return;
  }
  out.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    out[i].position = {v.x, v.y};
    out[i].color = {Color::Byte(v.color.r), Color::Byte(v.color.g), Color::Byte(v.color.b), Color::Byte(v.color.a)};
    out[i].tex_coord = {v.u, v.v};
  }
  SDL_RenderGeometry(renderer_, native, out.data(), static_cast<int>(out.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void SdlRenderer::Present() {
  FlushClear();
  if (presentsToScreen_) {
    SDL_RenderPresent(renderer_);
  } else {
    SDL_RenderFlush(renderer_);
  }
  uploads_->Sweep();
  uploads_->copies.EndFrame();
  uploads_->meshes.EndFrame();
}

bool SdlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  width = outputWidth();
  height = outputHeight();
  rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  FlushClear();
  // Reading covers the viewport; the whole output is wanted.
  const Rect keep = viewport_;
  SDL_RenderSetViewport(renderer_, nullptr);
  const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
  SetViewport(keep);
  if (!ok) Log::Error(std::string("Cannot read the drawn pixels: ") + SDL_GetError());
  return ok;
}

size_t SdlRenderer::uploadedTextureCount() const { return uploads_->entries.size(); }

}  // namespace Platform
