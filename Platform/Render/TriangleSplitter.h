#pragma once
// Internal to Platform/Render: large textured triangles cut into pieces that SDL's software
// rasteriser maps correctly.
#include <cstdint>
#include <span>
#include <vector>

#include "Platform/Render/Renderer.h"

namespace Platform {

// SDL's software rasteriser multiplies a corner's texel coordinate by the triangle's doubled
// area (in half pixels) in 32 bits. A triangle past that bound samples the wrong texels, or reads
// outside the texture: a stretched panel shows its neighbours in the atlas, a full-screen one
// nothing. Triangles within the bound are passed on untouched; larger ones are bisected at edge
// midpoints until no edge spans more than a safe number of pixels. That number depends only on the
// call's texture coordinates, so two triangles sharing an edge split it at the same points and the
// pieces meet without cracks. Position, colour and texture coordinates are linear over a triangle,
// so the pieces draw what the whole would have. Pieces lying wholly outside the target are left out.
// Pairs of triangles that SDL draws as a rectangle copy instead are left as they are.
class TriangleSplitter {
 public:
  // Cuts what needs cutting. False when every triangle fits as it is (nothing is copied); else
  // the triangles to draw are `vertices()` picked by `indices()`, in the same order. `target` is
  // the drawing area's size in pixels (triangle coordinates are relative to its top left).
  bool Split(std::span<const Vertex> vertices, std::span<const int> indices, int textureWidth, int textureHeight,
             float targetWidth, float targetHeight);

  std::span<const Vertex> vertices() const { return vertices_; }
  std::span<const int> indices() const { return indices_; }

  // Whether a triangle with texel coordinates below `texelBound` stays inside the rasteriser's
  // 32 bits, whatever its corners round to.
  static bool Fits(const Vertex& a, const Vertex& b, const Vertex& c, double texelBound);
  // The longest edge (largest of its width and height, in pixels) that pieces are cut down to.
  static float SafeEdge(double texelBound);

 private:
  struct Piece {
    Vertex a, b, c;
    int depth = 0;
  };

  void MarkRectangleCopies(std::span<const Vertex> vertices, std::span<const int> indices);
  void Cut(const Vertex& a, const Vertex& b, const Vertex& c, double texel, float maxEdge, float targetWidth,
           float targetHeight);
  void Emit(const Vertex& a, const Vertex& b, const Vertex& c);
  Vertex OnTexel(Vertex v) const;

  // The triangles handed on: the caller's vertices first, pieces' corners after them.
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  // Pieces still to look at, kept between calls so cutting does not allocate once warm.
  std::vector<Piece> pending_;
  // Per triangle of the call: 1 where SDL draws it as half of a rectangle copy (left as it is).
  std::vector<uint8_t> copied_;
  // The texture of the call being cut, in texels.
  int textureWidth_ = 0;
  int textureHeight_ = 0;
};

}  // namespace Platform
