#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/FieldTable.h"
#include "Platform/Render/Font.h"
#include "Platform/Render/TextLayout.h"
#include "Platform/UI/Graphic.h"

namespace Platform {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A text in its rectangle: the UI font (unless given another) at fontSize canvas units,
// aligned nine ways, wrapped at the rectangle's width, with the rich-text tags of TextLayout
// and an optional outline. It is laid out and rendered at the pixel size it appears at, so it
// stays crisp at any screen size.
class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // The font in use: the one set, else the UI font.
  std::shared_ptr<Font> font() const;
  void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }

  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  // Overflow by default: a line taller than its rectangle still shows.
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  bool supportRichText = true;
  float lineSpacing = 1;
  FontStyle fontStyle = FontStyle::Normal;
  // A ring of outlineColor, outlineWidth canvas units wide, around every glyph; off at width 0.
  // Set in code by an outline component on the same object, not by templates.
  Color outlineColor = Color::Black();
  float outlineWidth = 0;

  // The layout at `pixelsPerUnit` pixels per canvas unit, in pixels.
  TextLayout Layout(float pixelsPerUnit) const;
  // Size the text wants at one pixel per canvas unit: unwrapped width; height when wrapped at
  // the current width.
  float preferredWidth() const;
  float preferredHeight() const;

  void Draw(DrawContext& context) override;

  // The fields templates set.
  static const FieldTable& Fields();

 private:
  TextLayout::Settings SettingsFor(float pixelsPerUnit) const;

  struct Drawn {
    std::string text;
    TextLayout::Settings settings;
    std::shared_ptr<Font> font;
    Color outlineColor;
    int outlinePixels = 0;
    TextLayout layout;
    std::vector<std::shared_ptr<Texture>> textures;
    bool valid = false;
  };

  std::string text_;
  std::shared_ptr<Font> font_;
  // The last layout drawn and its textures, kept while nothing changes.
  Drawn drawn_;
};

}  // namespace Platform
