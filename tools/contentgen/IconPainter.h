#pragma once
#include <string>
#include <vector>

#include "tools/contentgen/Canvas.h"

namespace ContentGen {

// The UI's icons, kSize square: white glyphs with a soft shadow that sit on coloured buttons,
// and a few coloured badges (lock, gift, ad mark, in-use tick, trophy, star).
class IconPainter {
 public:
  static constexpr int kSize = 112;
  // The names this painter knows ("icon_pause", ...).
  static const std::vector<std::string>& Names();
  static Canvas Paint(const std::string& name, double scale);

 private:
  // Draws a white icon's glyph in the current colour; false for a name that is a badge.
  static bool Glyph(cairo_t* cr, const std::string& name);
  static void Badge(cairo_t* cr, const std::string& name);
};

}  // namespace ContentGen
