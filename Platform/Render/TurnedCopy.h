#pragma once
// Internal to Platform/Render: a turned textured rectangle found among triangles, so that SDL's
// software renderer can draw it as a turned copy, which it filters, instead of as triangles, which
// it samples without filtering (jagged edges on every turned sprite).
#include "Platform/Render/Renderer.h"

namespace Platform {

struct TurnedCopy {
  // The texels copied.
  int srcX = 0;
  int srcY = 0;
  int srcWidth = 0;
  int srcHeight = 0;
  // Where they go before turning, in pixels; turned clockwise about its centre by `degrees`.
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  double degrees = 0;
  // The texels' rows run upwards on the screen (a mirrored sprite).
  bool flipVertical = false;
  Color color;

  // Whether triangles `first` and `second` of `vertices` together cover a whole texel rectangle
  // of a `textureWidth` x `textureHeight` texture, turned off the axes, in one colour. Axis-aligned
  // rectangles are left alone: SDL already copies those (filtered).
  static bool Find(std::span<const Vertex> vertices, const int first[3], const int second[3], int textureWidth,
                   int textureHeight, TurnedCopy& out);
  // Whether the six corners `a` and the six `b` (two triangles each) meet along an edge: pieces of
  // one mesh (a sliced panel, a plank), which stay triangles, as copies drawn side by side would
  // show their soft edges as seams.
  static bool Adjoin(std::span<const Vertex> vertices, std::span<const int> a, std::span<const int> b);
};

}  // namespace Platform
