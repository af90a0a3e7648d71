/*
 * Gives drawable components their rectangle, canvas and pointer hit test, the last by bringing the
 * pointer into the rectangle's own space.
 */
#include "Platform/UI/Graphic.h"

#include "Platform/Render/ColorFields.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"

namespace Platform {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(transform()); }

Canvas* Graphic::canvas() const { return Canvas::Of(this); }

bool Graphic::Raycast(Vector2 screenPoint, const Canvas& canvas) const {
  const RectTransform* rect = rectTransform();
  if (!rect) return false;
  // Testing in local space lets the plain rectangle check hold for a moved, scaled or rotated
  // object.
  const Vector3 local = rect->InverseTransformPoint(canvas.ScreenToWorldPoint(screenPoint));
  return rect->rect().Contains(local.xy());
}

const FieldTable& Graphic::Fields() {
  using G = Graphic;
  static const RecordFields<G> table =
      RecordFields<G>().Add("color", &G::color, &G::SetColor).Add("raycastTarget", &G::raycastTarget);
  return table;
}

}  // namespace Platform
