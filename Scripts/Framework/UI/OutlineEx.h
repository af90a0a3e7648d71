#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Render/Color.h"

namespace Platform {
class Text;
}

// An outline around every glyph of the text on the same object: outlineColor, outlineWidth
// canvas units wide. It drives the text's own outline drawing while it is enabled and takes the
// outline away when it is disabled or removed; on a graphic that draws no glyphs it does nothing.
class OutlineEx : public Platform::Component {
 public:
  const Platform::Color& outlineColor() const { return outlineColor_; }
  void SetOutlineColor(Platform::Color color);
  // Canvas units; 0 draws no outline, a negative width counts as 0.
  int outlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(int width);

  void OnEnable() override { Apply(true); }
  void OnDisable() override { Apply(false); }
  bool WantsFrameCalls() const override { return false; }

  static const Platform::FieldTable& Fields();

 private:
  // Gives the text the outline (on) or takes it away.
  void Apply(bool on);

  Platform::Color outlineColor_ = Platform::Color::Black();
  int outlineWidth_ = 1;
};
