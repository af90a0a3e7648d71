#pragma once
#include <string>
#include <utility>
#include <vector>

#include "tools/contentgen/AtlasBuilder.h"
#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/FontFace.h"

namespace ContentGen {

// Sheets for looking at the art (never shipped): every fruit of every theme at play size and large,
// on light and dark ground; each atlas's sprites on a checkerboard with their names.
class ContactSheet {
 public:
  explicit ContactSheet(const FontFace& font);

  // All fruits, once on a light and once on a dark ground.
  std::pair<Canvas, Canvas> Fruits() const;
  Canvas AtlasSprites(const AtlasBuilder& atlas, int cellSize, bool dark) const;
  // The juice sprites of every theme: one row per theme, the three kinds of every fruit.
  Canvas Juice(const std::vector<std::vector<const Canvas*>>& rows) const;

 private:
  void Label(cairo_t* cr, const std::string& text, double x, double y, double size, bool dark) const;
  static void Checker(cairo_t* cr, double x, double y, double w, double h, bool dark);

  const FontFace& font_;
};

}  // namespace ContentGen
