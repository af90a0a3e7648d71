#pragma once
#include <memory>

#include "Platform/Core/FieldTable.h"
#include "Platform/Render/Sprite.h"
#include "Platform/UI/Graphic.h"

namespace Platform {

// Draws a sprite (or, without one, a flat colour) in its rectangle, tinted by its colour:
// stretched (Simple), 9-sliced by the sprite's border (Sliced), or partly filled (Filled:
// horizontal, vertical or radial, by fillAmount).
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // fillOrigin values per method.
  enum OriginHorizontal { Left = 0, Right = 1 };
  enum OriginVertical { Bottom = 0, Top = 1 };
  enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  // 0..1 of the image shown when Filled.
  float fillAmount = 1;
  bool fillClockwise = true;
  int fillOrigin = 0;
  // Simple and Filled: keep the sprite's shape inside the rectangle.
  bool preserveAspect = false;
  // Sliced: draw the middle part too.
  bool fillCenter = true;
  // Sliced: a larger value makes the border thinner.
  float pixelsPerUnitMultiplier = 1;

  // Makes the rectangle the sprite's size (one texture pixel per canvas unit at 100 pixels per unit).
  void SetNativeSize();

  void Draw(DrawContext& context) override;

  // The fields templates set.
  static const FieldTable& Fields();

 private:
  Rect DrawnRect() const;
  void DrawSimple(DrawContext& context, const Rect& area);
  void DrawSliced(DrawContext& context, const Rect& area);
  void DrawFilled(DrawContext& context, const Rect& area);

  std::shared_ptr<Sprite> sprite_;
};

}  // namespace Platform
