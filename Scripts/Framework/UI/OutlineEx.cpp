/*
 * Stores the outline settings and copies them to the Text on the same object.
 */
#include "Scripts/Framework/UI/OutlineEx.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Platform/Render/ColorFields.h"
#include "Platform/UI/Text.h"

void OutlineEx::SetOutlineColor(Platform::Color color) {
  outlineColor_ = color;
  // While disabled, a change is only stored; OnEnable applies it later.
  if (isActiveAndEnabled()) Apply(true);
}

void OutlineEx::SetOutlineWidth(int width) {
  outlineWidth_ = std::max(0, width);
  if (isActiveAndEnabled()) Apply(true);
}

void OutlineEx::Apply(bool on) {
  Platform::Text* text = gameObject()->GetComponent<Platform::Text>();
  if (!text) return;
  text->outlineColor = outlineColor_;
  // Switching off writes width 0 to the text but keeps outlineWidth_, so enabling again restores
  // the outline.
  text->outlineWidth = on ? static_cast<float>(outlineWidth_) : 0.0f;
}

const Platform::FieldTable& OutlineEx::Fields() {
  static const Platform::RecordFields<OutlineEx> table =
      Platform::RecordFields<OutlineEx>()
          .Add("outlineColor", &OutlineEx::outlineColor, &OutlineEx::SetOutlineColor)
          .Add("outlineWidth", &OutlineEx::outlineWidth, &OutlineEx::SetOutlineWidth);
  return table;
}
