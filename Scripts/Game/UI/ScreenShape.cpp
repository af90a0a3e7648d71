/*
 * Sorts the screen's width-to-height ratio into a layout row and shifts controls vertically by the
 * offsets the menus keep for that row.
 */
#include "Scripts/Game/UI/ScreenShape.h"

#include "Platform/Core/Application.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/UI/RectTransform.h"

float ScreenShape::LoggedRatio() {
  const float ratio = static_cast<float>(Platform::Application::screenWidth()) /
                      static_cast<float>(Platform::Application::screenHeight());
  Platform::Log::Info("长宽比：" + Platform::Log::Number(ratio));
  return ratio;
}

// For example, 1080 x 1920 gives 0.5625, which is not below 0.56 but is below 0.63, so row 3.
int ScreenShape::Row(float ratio) {
  static constexpr double kBounds[] = {0.42, 0.49, 0.56, 0.63};
  const double wide = ratio;
  for (int row = 0; row < kRows - 1; ++row)
    if (wide < kBounds[row]) return row;
  return kRows - 1;
}

// The move is relative, so a second call adds up. A null transform is ignored, which lets callers
// pass missing controls.
void ScreenShape::MoveUp(Platform::Transform* transform, float dy) {
  if (!transform || dy == 0) return;
  if (Platform::RectTransform* rect = Platform::RectTransformOf(transform->gameObject())) {
    Platform::Vector2 at = rect->anchoredPosition();
    at.y += dy;
    rect->SetAnchoredPosition(at);
    return;
  }
  Platform::Vector3 at = transform->localPosition();
  at.y += dy;
  transform->SetLocalPosition(at);
}
