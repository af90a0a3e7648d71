/*
 * Turns a string and its style settings into one texture per text run and draws each as a quad.
 * SettingsFor translates the component's fields into layout settings at a given pixel scale, and
 * layout, measuring and drawing all go through it, so they agree on the rules. Draw keeps its last
 * result in drawn_ and builds again only when an input of that result differs.
 */
#include "Platform/UI/Text.h"

#include <cmath>

#include "Platform/Core/FieldTable.h"
#include "Platform/UI/DrawContext.h"
#include "Platform/UI/RectTransform.h"

// The names are matched by position, so each list must keep the order of its enumeration in
// Text.h.
FRUITSTACK_SEQUENTIAL_ENUM_FIELD(Platform::TextAnchor, "TextAnchor", "UpperLeft", "UpperCenter", "UpperRight",
                                 "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
FRUITSTACK_SEQUENTIAL_ENUM_FIELD(Platform::HorizontalWrapMode, "HorizontalWrapMode", "Wrap", "Overflow");
FRUITSTACK_SEQUENTIAL_ENUM_FIELD(Platform::VerticalWrapMode, "VerticalWrapMode", "Truncate", "Overflow");
FRUITSTACK_SEQUENTIAL_ENUM_FIELD(Platform::FontStyle, "FontStyle", "Normal", "Bold", "Italic", "BoldAndItalic");

namespace Platform {
namespace {

// Decides whether Draw may reuse its textures. A setting that changes the look has to be compared
// here, or the old picture stays on screen after it changes. Floats are compared exactly, so a
// tiny resize also counts as a change.
bool SameSettings(const TextLayout::Settings& a, const TextLayout::Settings& b) {
  return a.width == b.width && a.height == b.height && a.fontSize == b.fontSize && a.scale == b.scale &&
         a.horizontal == b.horizontal && a.vertical == b.vertical && a.wrap == b.wrap && a.truncate == b.truncate &&
         a.richText == b.richText && a.lineSpacing == b.lineSpacing && a.style == b.style && a.color == b.color;
}

}  // namespace

std::shared_ptr<Font> Text::font() const { return font_ ? font_ : Font::Default(); }

TextLayout::Settings Text::SettingsFor(float pixelsPerUnit) const {
  TextLayout::Settings s;
  const RectTransform* rect = rectTransform();
  const Rect area = rect ? rect->rect() : Rect{};
  // The box is in pixels while fontSize stays in canvas units; scale carries the factor between
  // them.
  s.width = area.width * pixelsPerUnit;
  s.height = area.height * pixelsPerUnit;
  s.fontSize = static_cast<float>(fontSize);
  s.scale = pixelsPerUnit;
  // Relies on TextAnchor listing three columns per row, top row first: MiddleRight is 5, so 5 % 3
  // = 2 picks the third column and 5 / 3 = 1 the second row.
  const int anchor = static_cast<int>(alignment);
  s.horizontal = static_cast<TextLayout::HorizontalAlign>(anchor % 3);
  s.vertical = static_cast<TextLayout::VerticalAlign>(anchor / 3);
  s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
  s.richText = supportRichText;
  s.lineSpacing = lineSpacing;
  s.style = (fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic ? Font::kBold : 0) |
            (fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic ? Font::kItalic : 0);
  // Alpha is applied when drawing, so fading a text renders nothing new.
  s.color = color_.WithAlpha(1);
  return s;
}

TextLayout Text::Layout(float pixelsPerUnit) const {
  const std::shared_ptr<Font> f = font();
  if (!f) return {};
  return TextLayout::Build(*f, text_, SettingsFor(pixelsPerUnit));
}

float Text::preferredWidth() const {
  const std::shared_ptr<Font> f = font();
  if (!f) return 0;
  TextLayout::Settings s = SettingsFor(1);
  // With wrapping off, the rectangle's current width does not break the lines being measured.
  s.wrap = false;
  return TextLayout::Build(*f, text_, s).width();
}

float Text::preferredHeight() const {
  const std::shared_ptr<Font> f = font();
  if (!f) return 0;
  TextLayout::Settings s = SettingsFor(1);
  // Lines below the rectangle's bottom edge must count too, so truncation is off; wrapping stays
  // as set.
  s.truncate = false;
  return TextLayout::Build(*f, text_, s).height();
}

void Text::Draw(DrawContext& context) {
  const RectTransform* rect = rectTransform();
  if (!rect || text_.empty()) return;
  const Affine2D base = context.PixelMapUnscaled(*transform());
  // Laid out at the pixel size it shows at (along its height, for a stretched text).
  const float scale = base.ScaleY();
  // Positions are divided by scale further down, so a zero, mirrored or vanishing scale stops
  // here.
  if (scale <= 1e-4f) return;
  const std::shared_ptr<Font> f = font();
  if (!f) return;

  const TextLayout::Settings settings = SettingsFor(scale);
  // A visible outline never rounds away: width 0.3 at scale 1 rounds to 0 and is raised to 1
  // pixel, while 1.5 at scale 2 gives 3.
  const int outlinePixels = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
  if (!drawn_.valid || drawn_.font != f || drawn_.text != text_ || !SameSettings(drawn_.settings, settings) ||
      drawn_.outlinePixels != outlinePixels || !(drawn_.outlineColor == outlineColor)) {
    drawn_.text = text_;
    drawn_.settings = settings;
    drawn_.font = f;
    drawn_.outlineColor = outlineColor;
    drawn_.outlinePixels = outlinePixels;
    drawn_.layout = TextLayout::Build(*f, text_, settings);
    drawn_.textures.clear();
    // Keeps one slot per run, even for a null texture, because the drawing loop pairs textures and
    // runs by index.
    for (const TextLayout::Run& run : drawn_.layout.runs())
      drawn_.textures.push_back(
          f->RenderText(run.text, run.pixelSize, run.style, run.color, outlineColor, outlinePixels));
    drawn_.valid = true;
  }

  const Rect area = rect->rect();
  const float pad = static_cast<float>(outlinePixels);
  // Unrotated and unscaled by press feedback: one texel per pixel, on whole pixels.
  const bool crisp = context.unscaled() && base.IsAxisAligned() && base.a > 0 && base.d < 0;
  const Affine2D map = context.PixelMap(*transform());
  for (size_t i = 0; i < drawn_.textures.size(); ++i) {
    const std::shared_ptr<Texture>& texture = drawn_.textures[i];
    if (!texture) continue;
    const TextLayout::Run& run = drawn_.layout.runs()[i];
    // The run's colour went into RenderText, so the tint is white and carries only opacity: a run
    // at 0.5 in a text at 0.5 draws at 0.25.
    const Color tint{1, 1, 1, run.color.a * color_.a};
    // Goes from layout pixels back to canvas units: run.x 20 with pad 2 at scale 2 lies 9 units
    // right of the left edge. run.y grows downwards and local y upwards, hence the subtraction
    // from yMax.
    const float localX = area.xMin() + (run.x - pad) / scale;
    const float localTop = area.yMax() - (run.y - pad) / scale;
    if (crisp) {
      const Vector2 at = base.Apply({localX, localTop});
      context.AddPixelQuad(texture, std::round(at.x), std::round(at.y), tint);
    } else {
      // Dividing the texture size by scale cancels the scale in the map, while rotation and press
      // feedback still apply.
      const float w = static_cast<float>(texture->width()) / scale;
      const float h = static_cast<float>(texture->height()) / scale;
      context.AddQuad(texture, map, Rect(localX, localTop - h, w, h), 0, 0, 1, 1, tint);
    }
  }
}

const FieldTable& Text::Fields() {
  using T = Text;
  static const RecordFields<T> table = RecordFields<T>()
                                           .Base<Graphic>(Graphic::Fields())
                                           .Add("text", &T::text, &T::SetText)
                                           .Add("font", &T::font, &T::SetFont)
                                           .Add("fontSize", &T::fontSize)
                                           .Add("alignment", &T::alignment)
                                           .Add("horizontalOverflow", &T::horizontalOverflow)
                                           .Add("verticalOverflow", &T::verticalOverflow)
                                           .Add("supportRichText", &T::supportRichText)
                                           .Add("lineSpacing", &T::lineSpacing)
                                           .Add("fontStyle", &T::fontStyle);
  return table;
}

}  // namespace Platform
