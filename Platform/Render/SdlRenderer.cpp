#include "Platform/Render/SdlRenderer.h"

#include <SDL.h>

#include <cmath>
#include <unordered_map>

#include "Platform/Core/Log.h"
#include "Platform/Core/WeakRef.h"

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
  // Triangles clipped to the viewport, reused frame after frame.
  std::vector<Vertex> clipped;
  std::vector<int> clippedIndices;
  bool reportedFailure = false;

  ~Uploads() {
    for (auto& [id, entry] : entries)
      if (entry.texture) SDL_DestroyTexture(entry.texture);
  }

  SDL_Texture* Get(SDL_Renderer* renderer, const Texture& source) {
    Entry& entry = entries[source.id()];
    if (entry.texture && entry.version == source.version()) return entry.texture;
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
    SDL_SetTextureScaleMode(entry.texture, source.filterMode == Texture::FilterMode::Bilinear ? SDL_ScaleModeLinear
                                                                                                : SDL_ScaleModeNearest);
    SDL_UpdateTexture(entry.texture, nullptr, source.pixels().data(), source.width() * 4);
    entry.version = source.version();
    return entry.texture;
  }

  void Sweep() {
    for (auto it = entries.begin(); it != entries.end();) {
      if (it->second.source) {
        ++it;
        continue;
      }
      SDL_DestroyTexture(it->second.texture);
      it = entries.erase(it);
    }
  }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool owned)
    : renderer_(renderer), owned_(owned), uploads_(std::make_unique<Uploads>()) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  viewport_ = Rect(0, 0, static_cast<float>(outputWidth()), static_cast<float>(outputHeight()));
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
  viewport_ = Rect(0, 0, static_cast<float>(outputWidth()), static_cast<float>(outputHeight()));
  SDL_SetRenderDrawColor(renderer_, Color::Byte(color.r), Color::Byte(color.g), Color::Byte(color.b),
                         Color::Byte(color.a));
  SDL_RenderClear(renderer_);
}

void SdlRenderer::SetViewport(const Rect& area) {
  const SDL_Rect r{static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)),
                   static_cast<int>(std::lround(area.width)), static_cast<int>(std::lround(area.height))};
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, &r);
  viewport_ = Rect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                   static_cast<float>(r.h));
}

void SdlRenderer::SetClip(const Rect* clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const int x0 = static_cast<int>(std::floor(clip->xMin()));
  const int y0 = static_cast<int>(std::floor(clip->yMin()));
  const int x1 = static_cast<int>(std::ceil(clip->xMax()));
  const int y1 = static_cast<int>(std::ceil(clip->yMax()));
  // SDL takes an empty clip rectangle as "no clip"; an empty clip must hide everything.
  const SDL_Rect r = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
}

namespace {

Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  Vertex v;
  v.x = mix(a.x, b.x);
  v.y = mix(a.y, b.y);
  v.color = Color(mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
                  mix(a.color.a, b.color.a));
  v.u = mix(a.u, b.u);
  v.v = mix(a.v, b.v);
  return v;
}

// Cuts every triangle that reaches outside [0, width] x [0, height] down to its part inside
// (texture coordinates and colours interpolated), appending to `out`. SDL's software renderer
// samples the wrong texels for triangles that cross the edge of the target, and clipping here
// costs nothing for the triangles that lie inside, which are nearly all of them.
void ClipTriangles(std::span<const Vertex> vertices, std::span<const int> indices, float width, float height,
                   std::vector<Vertex>& out, std::vector<int>& outIndices) {
  out.clear();
  outIndices.clear();
  Vertex polygon[9];
  Vertex next[9];
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const Vertex& a = vertices[static_cast<size_t>(indices[t])];
    const Vertex& b = vertices[static_cast<size_t>(indices[t + 1])];
    const Vertex& c = vertices[static_cast<size_t>(indices[t + 2])];
    auto inside = [&](const Vertex& v) { return v.x >= 0 && v.y >= 0 && v.x <= width && v.y <= height; };
    if (inside(a) && inside(b) && inside(c)) {
      const int base = static_cast<int>(out.size());
      out.push_back(a);
      out.push_back(b);
      out.push_back(c);
      outIndices.insert(outIndices.end(), {base, base + 1, base + 2});
      continue;
    }
    int count = 3;
    polygon[0] = a;
    polygon[1] = b;
    polygon[2] = c;
    // Distance inside each edge: x >= 0, x <= width, y >= 0, y <= height.
    for (int edge = 0; edge < 4 && count > 0; ++edge) {
      auto distance = [&](const Vertex& v) {
        switch (edge) {
          case 0: return v.x;
          case 1: return width - v.x;
          case 2: return v.y;
          default: return height - v.y;
        }
      };
      int kept = 0;
      for (int i = 0; i < count; ++i) {
        const Vertex& p = polygon[i];
        const Vertex& q = polygon[(i + 1) % count];
        const float dp = distance(p);
        const float dq = distance(q);
        if (dp >= 0) next[kept++] = p;
        if ((dp >= 0) != (dq >= 0)) next[kept++] = Lerp(p, q, dp / (dp - dq));
      }
      count = kept;
      for (int i = 0; i < count; ++i) polygon[i] = next[i];
    }
    if (count < 3) continue;
    const int base = static_cast<int>(out.size());
    for (int i = 0; i < count; ++i) out.push_back(polygon[i]);
    for (int i = 1; i + 1 < count; ++i) outIndices.insert(outIndices.end(), {base, base + i, base + i + 1});
  }
}

}  // namespace

void SdlRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> allVertices,
                                std::span<const int> allIndices) {
  if (allVertices.empty() || allIndices.empty()) return;
  ClipTriangles(allVertices, allIndices, viewport_.width, viewport_.height, uploads_->clipped, uploads_->clippedIndices);
  const std::span<const Vertex> vertices = uploads_->clipped;
  const std::span<const int> indices = uploads_->clippedIndices;
  if (vertices.empty() || indices.empty()) return;
  SDL_Texture* native = texture ? uploads_->Get(renderer_, *texture) : nullptr;
  if (texture && !native) return;
  auto& out = uploads_->vertices;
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
  if (presentsToScreen_) {
    SDL_RenderPresent(renderer_);
  } else {
    SDL_RenderFlush(renderer_);
  }
  uploads_->Sweep();
}

bool SdlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  width = outputWidth();
  height = outputHeight();
  rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  // Reading covers the viewport; the whole output is wanted.
  const Rect keep = viewport_;
  SDL_RenderSetViewport(renderer_, nullptr);
  const bool ok =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
  SetViewport(keep);
  if (!ok) Log::Error(std::string("Cannot read the drawn pixels: ") + SDL_GetError());
  return ok;
}

size_t SdlRenderer::uploadedTextureCount() const { return uploads_->entries.size(); }

}  // namespace Platform
