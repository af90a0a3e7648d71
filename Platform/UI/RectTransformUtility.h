#pragma once
#include "Platform/Core/Vector2.h"
#include "Platform/Core/Vector3.h"

namespace Platform {

class Camera;
class Canvas;
class RectTransform;

// Screen <-> UI conversions through the canvas a rectangle is drawn in (the first root canvas
// for one outside any canvas; one pixel per canvas unit with none at all). The camera argument
// is accepted for the callers that pass the UI camera; it views the canvas the same way.
class RectTransformUtility {
 public:
  // The screen point (pixels, origin bottom left) in `rect`'s local space.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector3& worldPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                           const Camera* camera = nullptr);
  static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
  // The canvas that maps points for `rect`, or null.
  static const Canvas* CanvasFor(const RectTransform* rect);
};

}  // namespace Platform
