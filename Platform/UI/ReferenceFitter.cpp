#include "Platform/UI/ReferenceFitter.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Platform/UI/RectTransform.h"

namespace Platform {

float ReferenceFitter::ScaleFor(Vector2 parentSize) const {
  if (parentSize.x <= 0 || parentSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  return std::min({1.0f, parentSize.x / referenceResolution.x, parentSize.y / referenceResolution.y});
}

void ReferenceFitter::Update() {
  const RectTransform* rect = RectTransformOf(gameObject());
  const auto* parent = rect ? dynamic_cast<const RectTransform*>(rect->parent()) : nullptr;
  if (parent && !(Vector2{parent->rect().width, parent->rect().height} == fittedFor)) Fit();
}

void ReferenceFitter::Fit() {
  RectTransform* rect = RectTransformOf(gameObject());
  const auto* parent = rect ? dynamic_cast<const RectTransform*>(rect->parent()) : nullptr;
  if (!parent) return;
  const Rect room = parent->rect();
  fittedFor = {room.width, room.height};
  const float scale = ScaleFor({room.width, room.height});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition({0, 0});
  if (scale >= 1) {
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
  } else {
    // Centred, and as large as the parent would be at the reference's scale.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({room.width / scale, room.height / scale});
  }
  rect->SetLocalScale({scale, scale, 1});
}

}  // namespace Platform
