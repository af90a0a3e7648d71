#pragma once
#include "tools/contentgen/Canvas.h"

namespace ContentGen {

// The pictures of the skin panel: for a theme a large preview (a pile of its fruits) and an item
// card; for a background a preview of the play field and an item card.
class SkinPainter {
 public:
  static constexpr int kThemePreview = 640;                   // "sT"
  static constexpr int kItem = 300;                           // "sT_1", "bB_1"
  static constexpr int kBgPreviewW = 480, kBgPreviewH = 800;  // "bB"

  static Canvas ThemePreview(int theme, double scale);
  static Canvas ThemeItem(int theme, double scale);
  static Canvas BackgroundPreview(int index, double scale);
  static Canvas BackgroundItem(int index, double scale);

 private:
  // Fruits resting on each other, centred in a square of `size` units, on the current context.
  static void Pile(cairo_t* cr, int theme, double size);
  static void Card(cairo_t* cr, double size, double radius);
};

}  // namespace ContentGen
