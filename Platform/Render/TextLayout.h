#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Render/Color.h"
#include "Platform/Render/Font.h"

namespace Platform {

// Lays out a text in a box: lines broken at explicit newlines and, when wrapping, at spaces (or
// between CJK characters, or inside a word too long for a line), aligned nine ways, with the
// rich-text tags <size=N>, <color=#RRGGBB[AA]>, <b> and <i> (an unknown tag stays as text).
// Everything is in pixels of the size the text is drawn at, so the result draws crisp.
class TextLayout {
 public:
  enum class HorizontalAlign { Left, Center, Right };
  enum class VerticalAlign { Top, Middle, Bottom };

  struct Settings {
    // The box, in pixels.
    float width = 0;
    float height = 0;
    // In text units; pixels are size * scale (also for <size=N>).
    float fontSize = 14;
    float scale = 1;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    // Break lines at the box width; otherwise lines run past it.
    bool wrap = true;
    // Leave out lines below the box (the first line always stays).
    bool truncate = false;
    bool richText = true;
    // Factor on the distance between baselines.
    float lineSpacing = 1;
    int style = 0;
    Color color = Color::White();
  };

  // One piece of one line in one style, to be rendered as one texture.
  struct Run {
    std::string text;
    int pixelSize = 0;
    int style = 0;
    Color color;
    // Top left of the rendered text from the top left of the box, y down, and its size.
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    int line = 0;
  };

  static TextLayout Build(Font& font, std::string_view text, const Settings& settings);

  const std::vector<Run>& runs() const { return runs_; }
  int lineCount() const { return lineCount_; }
  // Widest line and the height of all lines, in pixels.
  float width() const { return width_; }
  float height() const { return height_; }

 private:
  std::vector<Run> runs_;
  int lineCount_ = 0;
  float width_ = 0;
  float height_ = 0;
};

}  // namespace Platform
