/*
 * Walks each root canvas's transform tree depth first and has the enabled graphics add their
 * geometry to the render batch. A node pushes its group alphas, press scales and mask clip onto
 * stacks before its graphics and children are drawn, and pops the same number afterwards, so the
 * settings reach only its own subtree. DrawAll brings the canvases up to date and brackets them
 * all in one batch frame; Draw neither begins nor ends that frame.
 */
#include "Platform/UI/CanvasDrawer.h"

#include <algorithm>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/Render/RenderBatch.h"
#include "Platform/Render/Renderer.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/DrawContext.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Selectable.h"

namespace Platform {
namespace {

// The pixel box around a rectangle's corners.
Rect PixelBox(const DrawContext& context, const RectTransform& rect) {
  const Affine2D map = context.PixelMap(rect);
  const Rect r = rect.rect();
  // All four corners are needed: under rotation any of them can be the extreme one, and the flip
  // to y down swaps top and bottom even without it.
  const Vector2 points[4] = {map.Apply(r.min()), map.Apply({r.xMax(), r.yMin()}), map.Apply(r.max()),
                             map.Apply({r.xMin(), r.yMax()})};
  float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
  for (const Vector2& p : points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

void Visit(const Transform& at, DrawContext& context) {
  const GameObject* object = at.gameObject();
  if (!object->activeInHierarchy()) return;
  int alphas = 0;
  int scales = 0;
  int clips = 0;
  // Settings are gathered before anything is drawn, so a group listed after a graphic on the same
  // object still fades it.
  for (const auto& c : object->components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
      context.PushAlpha(group->alpha);
      ++alphas;
    } else if (const auto* control = dynamic_cast<const Selectable*>(c.get())) {
      if (const float scale = control->DrawScale(); scale != 1) {
        context.PushScale(scale, context.PixelMap(at).Apply({0, 0}));
        ++scales;
      }
    }
  }
  // Runs after the scales are pushed, so the clip box shrinks along with a pressed control. Only
  // the first enabled mask counts.
  for (const auto& c : object->components()) {
    if (!c->isActiveAndEnabled() || !dynamic_cast<const RectMask2D*>(c.get())) continue;
    if (const auto* rect = dynamic_cast<const RectTransform*>(&at)) {
      context.batch().PushClip(PixelBox(context, *rect));
      ++clips;
    }
    break;
  }
  // Skips the subtree without returning, since the pushes above must still be popped.
  if (context.alpha() > 0 && !context.batch().clippedOut()) {
    for (const auto& c : object->components())
      if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->isActiveAndEnabled())
        graphic->Draw(context);
    for (const Transform* child : at.children()) Visit(*child, context);
  }
  for (int i = 0; i < clips; ++i) context.batch().PopClip();
  for (int i = 0; i < scales; ++i) context.PopScale();
  for (int i = 0; i < alphas; ++i) context.PopAlpha();
}

}  // namespace

void CanvasDrawer::Draw(Canvas& canvas, RenderBatch& batch) {
  // Reused from frame to frame: drawing allocates nothing once warmed up.
  static DrawContext context;
  const Rect view = batch.renderer().viewport();
  // Begin resets the stacks and maps that the previous canvas left in the shared context.
  context.Begin(batch, canvas, view.width, view.height);
  Visit(*canvas.transform(), context);
}

void CanvasDrawer::DrawAll(Renderer& renderer) {
  Canvas::ForceUpdateCanvases();
  static std::vector<Canvas*> roots;
  Canvas::GetRootCanvases(roots);
  RenderBatch& batch = renderer.batch();
  batch.BeginFrame();
  for (Canvas* canvas : roots) Draw(*canvas, batch);
  batch.EndFrame();
}

}  // namespace Platform
