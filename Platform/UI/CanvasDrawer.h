#pragma once

namespace Platform {

class Canvas;
class Renderer;
class RenderBatch;

// Draws the UI: every root canvas by sorting order, each depth first in hierarchy order, into
// the renderer's viewport (which shows the whole screen). Inactive objects and disabled
// graphics are skipped; canvas groups fade their subtrees, RectMask2D clips them, and a
// pressed control is drawn slightly smaller.
class CanvasDrawer {
 public:
  static void DrawAll(Renderer& renderer);
  static void Draw(Canvas& canvas, RenderBatch& batch);
};

}  // namespace Platform
