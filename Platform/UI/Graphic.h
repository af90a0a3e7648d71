#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Core/Vector2.h"
#include "Platform/Render/Color.h"

namespace Platform {

class Canvas;
class DrawContext;
class RectTransform;

// Base of everything the canvas draws: a colour (with alpha) and whether it catches the
// pointer. A graphic draws while it is enabled and its object active; it needs a RectTransform.
class Graphic : public Component {
 public:
  const Color& color() const { return color_; }
  virtual void SetColor(Color color) { color_ = color; }
  float alpha() const { return color_.a; }
  void SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }

  // Takes part in pointer hit tests (an invisible graphic still catches the pointer).
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The canvas this graphic is drawn in, or null.
  Canvas* canvas() const;

  virtual void Draw(DrawContext& /*context*/) {}
  // Whether the screen point (pixels, origin bottom left) falls on this graphic's rectangle.
  virtual bool Raycast(Vector2 screenPoint, const Canvas& canvas) const;

  bool WantsFrameCalls() const override { return false; }

  // The fields templates set.
  static const FieldTable& Fields();

 protected:
  Color color_ = Color::White();
};

}  // namespace Platform
