#pragma once
namespace Platform {
class Transform;
}

// The screen's shape as the menus fit their layouts to it: width over height in single
// precision, and which of the five shape rows it falls in.
class ScreenShape {
 public:
  static constexpr int kRows = 5;

  // Width / height, both as floats; logged as "长宽比：" and the ratio.
  static float LoggedRatio();
  // 0..4: the first of the bounds 0.42, 0.49, 0.56, 0.63 that the ratio, widened to double, is
  // below; 4 for 0.63 and wider.
  static int Row(float ratio);
  // Moves a control up by `dy` (down when negative) in its parent's units: through its anchored
  // position when it is a rectangle, which the canvas may not have placed yet.
  static void MoveUp(Platform::Transform* transform, float dy);
};
