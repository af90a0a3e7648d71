/*
 * Sizes, scales and positions a UI object so that a layout made for a reference resolution fits in
 * its parent's room above a bottom inset. Fit does the whole placement and records the parent size
 * it worked from; Update compares that record with the current size and fits again on a
 * difference.
 */
#include "Platform/UI/ReferenceFitter.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/UI/RectTransform.h"

namespace Platform {

float ReferenceFitter::ScaleFor(Vector2 parentSize) const {
  // Empty sizes give 1, which keeps the result above zero, so Fit can divide by it.
  if (parentSize.x <= 0 || parentSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  return std::min({1.0f, parentSize.x / referenceResolution.x, parentSize.y / referenceResolution.y});
}

void ReferenceFitter::Update() {
  const RectTransform* rect = RectTransformOf(gameObject());
  const auto* parent = rect ? RectTransform::Of(rect->parent()) : nullptr;
  // Just the parent's size is compared: after changing bottomInset or referenceResolution at run
  // time, call Fit.
  if (parent && !(Vector2{parent->rect().width, parent->rect().height} == fittedFor)) Fit();
}

void ReferenceFitter::Fit() {
  RectTransform* rect = RectTransformOf(gameObject());
  const auto* parent = rect ? RectTransform::Of(rect->parent()) : nullptr;
  if (!parent) return;
  const Rect whole = parent->rect();
  fittedFor = {whole.width, whole.height};
  const float inset = std::clamp(bottomInset, 0.0f, whole.height / 2);
  const Vector2 room{whole.width, whole.height - inset};
  const float scale = ScaleFor(room);
  rect->SetPivot({0.5f, 0.5f});
  // The room's middle, above the inset.
  rect->SetAnchoredPosition({0, inset / 2});
  if (scale >= 1) {
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, -inset});
  } else {
    // Centred, and as large as the room would be at the reference's scale.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // With a 1080x1920 parent and reference and an inset of 192, the room is 1080x1728 and the
    // scale 0.9. The size becomes 1200x1920, which covers exactly the room once scaled.
    rect->SetSizeDelta({room.x / scale, room.y / scale});
  }
  rect->SetLocalScale({scale, scale, 1});
  // The inset in the object's own units: how far its parent's bottom lies below its own.
  const float below = inset / scale;
  for (const std::string& path : reachBelowInset) {
    auto* child = dynamic_cast<RectTransform*>(rect->Find(path));
    if (!child) {
      Log::Error("ReferenceFitter of " + gameObject()->name() + ": no child '" + path + "' to carry down");
      continue;
    }
    const Vector2 low = child->offsetMin();
    // Moves the edge by the difference from the last fit, so repeated fits don't add up.
    child->SetOffsetMin({low.x, low.y - (below - reached)});
  }
  reached = below;
}

const FieldTable& ReferenceFitter::Fields() {
  static const RecordFields<ReferenceFitter> table =
      RecordFields<ReferenceFitter>()
          .Add("referenceResolution", &ReferenceFitter::referenceResolution)
          .Add("bottomInset", &ReferenceFitter::bottomInset)
          .Add("reachBelowInset", &ReferenceFitter::reachBelowInset);
  return table;
}

}  // namespace Platform
