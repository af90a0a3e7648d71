/*
 * Lays generated art out on preview sheets: the fruits of each theme, the sprites of one atlas,
 * and the juice sprites. Each sheet's size is worked out first from counts and cell sizes, then
 * its ground is painted, and the art goes on top. Fruits draws its own art through ThemeCatalog
 * and FruitPainter, while the other two sheets take finished canvases from the caller. The font is
 * held by reference, so it must outlive the ContactSheet.
 */
#include "tools/contentgen/ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/FruitPainter.h"
#include "tools/contentgen/ThemeCatalog.h"

namespace ContentGen {

namespace {
const Color kLight = Color::Hex(0xf4ecdc);
const Color kDark = Color::Hex(0x272236);
}  // namespace

ContactSheet::ContactSheet(const FontFace& font) : font_(font) {}

void ContactSheet::Label(cairo_t* cr, const std::string& text, double x, double y, double size, bool dark) const {
  // Drops any path left on the context, which the fill below would otherwise paint along with the
  // text.
  cairo_new_path(cr);
  font_.TextPath(cr, text, x, y, size);
  Draw::Source(cr, dark ? Color(1, 1, 1, 0.85) : Color(0.15, 0.1, 0.2, 0.85));
  cairo_fill(cr);
}

void ContactSheet::Checker(cairo_t* cr, double x, double y, double w, double h, bool dark) {
  const Color a = dark ? Color::Hex(0x2e2a3c) : Color::Hex(0xffffff);
  const Color b = dark ? Color::Hex(0x3a3550) : Color::Hex(0xe8e4ee);
  const double s = 16;
  // The clip trims squares that stick out when the box is no multiple of 16. The restore at the
  // end lifts it, or later drawing would be cut to this box.
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  Draw::Source(cr, a);
  cairo_paint(cr);
  Draw::Source(cr, b);
  for (double yy = y; yy < y + h; yy += s) {
    // Odd rows start one square further in: row 0 at x, row 1 at x + 16, both stepping by 32.
    for (double xx = x + (static_cast<int>((yy - y) / s) % 2) * s; xx < x + w; xx += 2 * s) {
      cairo_rectangle(cr, xx, yy, s, s);
    }
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

std::pair<Canvas, Canvas> ContactSheet::Fruits() const {
  // Per theme: a row of every fruit large (to judge detail) and a row at 60 px (about play size
  // of the small ones). Drawn once on a transparent layer, then laid on both grounds.
  constexpr int kSmall = 60, kLabel = 200, kRowBig = 300, kRowSmall = 84;
  const int width = kLabel + 11 * 190;
  const int height = ThemeCatalog::kThemeCount * (kRowBig + kRowSmall) + 20;
  Canvas fruits(width, height);
  cairo_t* cr = fruits.Cr();
  for (int t = 1; t <= ThemeCatalog::kThemeCount; ++t) {
    const ThemeStyle& style = ThemeCatalog::Theme(t);
    const double y0 = 10 + (t - 1) * (kRowBig + kRowSmall);
    for (int f = 1; f <= 11; ++f) {
      const double cx = kLabel + (f - 0.5) * 190;
      // The size grows from 64.8 for fruit 1 to 92.8 for fruit 11, which stays under half of the
      // 190 px column step.
      FruitPainter::PaintAt(cr, style, f, cx, y0 + kRowBig / 2.0, 62 + f * 2.8);
      FruitPainter::PaintAt(cr, style, f, cx, y0 + kRowBig + kRowSmall / 2.0, kSmall / 2.0);
    }
  }
  auto sheet = [&](bool dark) {
    Canvas s(width, height);
    Draw::Source(s.Cr(), dark ? kDark : kLight);
    cairo_paint(s.Cr());
    s.Blit(fruits, 0, 0);
    for (int t = 1; t <= ThemeCatalog::kThemeCount; ++t) {
      const double y0 = 10 + (t - 1) * (kRowBig + kRowSmall);
      Label(s.Cr(), std::to_string(t) + " " + ThemeCatalog::Theme(t).Name(), kLabel / 2.0, y0 + kRowBig / 2.0, 30,
            dark);
    }
    return s;
  };
  return {sheet(false), sheet(true)};
}

Canvas ContactSheet::AtlasSprites(const AtlasBuilder& atlas, int cellSize, bool dark) const {
  const auto& frames = atlas.Frames();
  // At least one column, so an empty atlas does not divide by zero below. A cell size of 140
  // allows up to 2400 / 156 = 15 columns.
  const int columns = std::max(1, std::min(static_cast<int>(frames.size()), 2400 / (cellSize + 16)));
  // Rounds up, so 17 frames in 15 columns take 2 rows.
  const int rows = (static_cast<int>(frames.size()) + columns - 1) / columns;
  const int cellH = cellSize + 30;
  Canvas sheet(columns * (cellSize + 16) + 16, rows * (cellH + 16) + 70);
  cairo_t* cr = sheet.Cr();
  Draw::Source(cr, dark ? kDark : kLight);
  cairo_paint(cr);
  Label(
      cr,
      atlas.Name() + "  (" + std::to_string(atlas.Page().Width()) + " x " + std::to_string(atlas.Page().Height()) + ")",
      sheet.Width() / 2.0, 44, 30, dark);
  for (size_t i = 0; i < frames.size(); ++i) {
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    const double x = 16 + col * (cellSize + 16), y = 70 + row * (cellH + 16);
    Checker(cr, x, y, cellSize, cellSize, dark);
    const Canvas& sprite = atlas.Sprite(i);
    // Large sprites shrink to fit but small ones are not enlarged: 280 x 140 in a 140 cell gets
    // scale 0.5 and is centred with 35 px above and below.
    const double s = std::min(
        1.0, std::min(static_cast<double>(cellSize) / sprite.Width(), static_cast<double>(cellSize) / sprite.Height()));
    sheet.Blit(sprite, x + (cellSize - sprite.Width() * s) / 2, y + (cellSize - sprite.Height() * s) / 2, s);
    Label(cr, frames[i].name, x + cellSize / 2.0, y + cellSize + 22, 16, dark);
  }
  return sheet;
}

Canvas ContactSheet::Juice(const std::vector<std::vector<const Canvas*>>& rows) const {
  constexpr int kCell = 68;
  size_t columns = 0;
  // Rows may differ in length, so the longest one sets the sheet width.
  for (const auto& r : rows) columns = std::max(columns, r.size());
  Canvas sheet(static_cast<int>(columns) * kCell + 20, static_cast<int>(rows.size()) * kCell + 20);
  cairo_t* cr = sheet.Cr();
  Draw::Source(cr, kDark);
  cairo_paint(cr);
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      sheet.Blit(*rows[r][c], 10 + c * kCell + 2, 10 + r * kCell + 2);
    }
  }
  return sheet;
}

}  // namespace ContentGen
