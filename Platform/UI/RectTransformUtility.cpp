/*
 * Converts points between screen and world space and into a rectangle's local space, and tests a
 * screen point against a rectangle. The conversions share one choice: the canvas from CanvasFor
 * does the mapping, the camera argument serves when there is no canvas, and with neither of them x
 * and y pass through unchanged. The rectangle test builds on the local conversion, which builds on
 * the world one.
 */
#include "Platform/UI/RectTransformUtility.h"

#include <vector>

#include "Platform/UI/Camera.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"

namespace Platform {

const Canvas* RectTransformUtility::CanvasFor(const RectTransform* rect) {
  // A null rect skips this lookup and gets the first root canvas, which is how WorldToScreenPoint
  // asks.
  if (rect)
    if (const Canvas* canvas = Canvas::Of(rect)) return canvas;
  static std::vector<Canvas*> roots;
  Canvas::GetRootCanvases(roots);
  return roots.empty() ? nullptr : roots.front();
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
  if (const Canvas* canvas = CanvasFor(&rect)) {
    worldPoint = canvas->ScreenToWorldPoint(screenPoint);
  } else if (camera) {
    worldPoint = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
  } else {
    worldPoint = {screenPoint.x, screenPoint.y, 0};
  }
  // Every branch above writes worldPoint, so this reports success even without a canvas or camera.
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  localPoint = rect.InverseTransformPoint(world).xy();
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
  if (const Canvas* canvas = CanvasFor(nullptr)) return canvas->WorldToScreenPoint(world);
  if (camera) return camera->WorldToScreenPoint(world).xy();
  return world.xy();
}

}  // namespace Platform
