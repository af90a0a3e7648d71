/*
 * Paints advertising pictures with cairo: a strip banner, a tall banner, full-screen creatives and
 * a close button. Sized makes a canvas whose context is already scaled, so the painting code works
 * in fixed design units whatever the output size. The banners and full-screen creatives are
 * painted back to front: background, fruits or scenes, lettering, button, and last the "Ad" mark,
 * so that nothing covers it. The creative's number picks the scene and wording, and an unlisted
 * number gets the default one.
 */
#include "tools/contentgen/AdCreativePainter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/contentgen/BackgroundCatalog.h"
#include "tools/contentgen/Draw.h"
#include "tools/contentgen/FruitPainter.h"
#include "tools/contentgen/ThemeCatalog.h"
#include "tools/contentgen/UiPainter.h"

namespace ContentGen {
namespace {

// The scale stays set on the returned canvas's context. A 1080 by 160 design at scale 0.5 becomes
// 540 by 80 pixels, still drawn with coordinates up to 1080 and 160.
Canvas Sized(double w, double h, double scale) {
  Canvas canvas(static_cast<int>(std::lround(w * scale)), static_cast<int>(std::lround(h * scale)));
  cairo_scale(canvas.Cr(), scale, scale);
  return canvas;
}

// A line of lettering centred on x, baseline y: a dark outline under a filled face.
void Lettering(cairo_t* cr, const FontFace& font, const std::string& text, double x, double y, double size,
               const Color& face, const Color& outline) {
  cairo_new_path(cr);
  font.TextPath(cr, text, x, y, size);
  // A stroke is centred on the glyph edge, so half of its width, 0.08 of the size, shows outside
  // the letters. The fill has to come second to cover the inner half.
  Draw::StrokeKeep(cr, outline, size * 0.16);
  Draw::FillKeep(cr, face);
  cairo_new_path(cr);
}

// A line of lettering centred between `left` and `right`, its size shrunk from `size` where the
// line, outline included, would not fit between them.
void FittedLettering(cairo_t* cr, const FontFace& font, const std::string& text, double left, double right, double y,
                     double size, const Color& face, const Color& outline) {
  const double room = right - left;
  // The outline adds half its stroke width at either end, together the same 0.16 of the size that
  // Lettering strokes. For example, with 656 units of room and a width of 820, size 44 becomes 44
  // * 656 / 820 = 35.2.
  const double width = font.TextWidth(cr, text, size) + size * 0.16;
  if (width > room) size *= room / width;
  Lettering(cr, font, text, (left + right) / 2, y, size, face, outline);
}

// The small "Ad" mark every creative carries in its top left corner.
void AdMark(cairo_t* cr, const FontFace& font, double x, double y) {
  Draw::RoundRect(cr, x, y, 70, 40, 10);
  Draw::FillKeep(cr, Color::Hex(0xffcc2e));
  cairo_new_path(cr);
  font.TextPath(cr, "Ad", x + 35, y + 30, 26);
  Draw::FillKeep(cr, Color::Hex(0x2e4759));
  cairo_new_path(cr);
}

// A call-to-action pill.
void ActionButton(cairo_t* cr, const FontFace& font, const std::string& text, double cx, double cy, double w, double h,
                  const Color& color) {
  // The darker copy lies 10 units lower and is painted first, so that its bottom edge shows under
  // the face as the button's thickness.
  Draw::RoundRect(cr, cx - w / 2, cy - h / 2 + 10, w, h, h / 2);
  Draw::FillKeep(cr, color.Darker(0.3));
  Draw::RoundRect(cr, cx - w / 2, cy - h / 2, w, h, h / 2);
  Draw::FillLinear(cr, 0, cy - h / 2, 0, cy + h / 2, color.Lighter(0.2), color);
  cairo_new_path(cr);
  // Size and baseline follow the height: a pill 80 high gets lettering of size 33.6 with its
  // baseline 13.6 below the centre. The text is not fitted to the width, so a longer label needs a
  // wider pill.
  Lettering(cr, font, text, cx, cy + h * 0.17, h * 0.42, Color(1, 1, 1), color.Darker(0.45));
}

void Sky(cairo_t* cr, double w, double h, uint32_t top, uint32_t bottom) {
  cairo_rectangle(cr, 0, 0, w, h);
  Draw::FillLinear(cr, 0, 0, 0, h, Color::Hex(top), Color::Hex(bottom));
  cairo_new_path(cr);
}

// A glass box with fruits of theme `theme` piled in it. The pile is drawn for the full-screen
// creatives' box, 820 wide, and shrinks with a narrower box, so that it stays inside.
void BoxOfFruits(cairo_t* cr, int theme, double cx, double bottom, double width, double height, bool seesaw) {
  constexpr double kPileDrawnFor = 820;
  // Capped at 1, so a wider box does not enlarge the fruits; a box 420 wide draws them at about
  // 0.51 of full size.
  const double fruitScale = std::min(1.0, width / kPileDrawnFor);
  const ThemeStyle& style = ThemeCatalog::Theme(theme);
  Draw::RoundRect(cr, cx - width / 2, bottom - height, width, height, 24);
  Draw::FillKeep(cr, Color(1, 1, 1, 0.22));
  Draw::StrokeKeep(cr, Color(1, 1, 1, 0.8), 10);
  cairo_new_path(cr);
  // In radians. Cairo's y axis points down, so a negative angle raises the right end of the plank.
  const double tilt = seesaw ? -0.1 : 0;
  // The plank rests on an upright wedge standing on the box's floor, inside its frame; the wedge
  // goes first so that the plank covers its tip.
  const double plankY = seesaw ? bottom - 76 : bottom - 40;
  if (seesaw) {
    const double floor = bottom - 12;
    // A triangle with circumradius r is 1.5 r high, its tip r above the centre and its base r / 2
    // below. Here the height is 64, so r is about 42.7, the tip meets the plank's centre line and
    // the base stands on the floor.
    const double r = (floor - plankY) / 1.5;
    Draw::Polygon(cr, cx, plankY + r, r, 3, 0);
    Draw::FillKeep(cr, Color::Hex(0x7a4526));
    cairo_new_path(cr);
  }
  cairo_save(cr);
  // From here the origin is the middle of the plank and the axes tilt with it, so the pile is
  // worked out as if level and leans together with the plank.
  cairo_translate(cr, cx, plankY);
  cairo_rotate(cr, tilt);
  if (seesaw) {
    Draw::RoundRect(cr, -width * 0.45, -12, width * 0.9, 24, 12);
    Draw::FillKeep(cr, Color::Hex(0xb06a3a));
    cairo_new_path(cr);
  }
  // Dropped in this order at these x (fractions of the half width), each resting where it first
  // touches the floor or a fruit below, as in the game.
  const struct {
    int fruit;
    double x;
  } drops[] = {{9, -0.55}, {8, 0.5},  {5, 0.0},   {6, -0.2}, {4, 0.75},
               {7, 0.25},  {3, -0.8}, {2, -0.45}, {1, 0.6},  {5, -0.65}};
  struct Placed {
    double x, y, r;
  };
  std::vector<Placed> placed;
  const double half = width / 2 - 14;
  for (const auto& drop : drops) {
    // Fruit 9 gets a radius of 113 at full scale, fruit 1 gets 25. The clamp on the next line
    // keeps the whole circle between the walls, not just its centre.
    const double r = (14 + drop.fruit * 11.0) * fruitScale;
    const double x = std::clamp(drop.x * half, -half + r, half - r);
    // Height of the centre above the plank's surface, counted upwards; y = r means lying on the
    // plank itself.
    double y = r;
    for (const Placed& p : placed) {
      const double reach = p.r + r;
      const double dx = p.x - x;
      // Two circles touch when their centres are `reach` apart, which fixes the height for a given
      // dx. The highest contact wins: at width 820, fruit 6 would rest at about 195 on fruit 5 but
      // at about 247 on fruit 9, so it stays at 247. Fruits do not roll sideways.
      if (std::fabs(dx) < reach) y = std::max(y, p.y + std::sqrt(reach * reach - dx * dx));
    }
    placed.push_back({x, y, r});
    // The sign turns the upward height into cairo's downward y, and 12 is half the plank's
    // thickness, the step from its centre line to its surface.
    FruitPainter::PaintAt(cr, style, drop.fruit, x, -y - 12, r);
  }
  cairo_restore(cr);
}

}  // namespace

// The banner's Play button, and the right end of its text, kept a gap short of the button.
constexpr double kBannerButtonX = 985;
constexpr double kBannerButtonW = 150;
// Comes to 985 - 75 - 24 = 886. Moving or widening the button moves this limit, and the banner
// texts shrink to suit.
constexpr double kBannerTextRight = kBannerButtonX - kBannerButtonW / 2 - 24;

Canvas AdCreativePainter::Banner(int number, const FontFace& font, double scale) {
  Canvas canvas = Sized(1080, 160, scale);
  cairo_t* cr = canvas.Cr();
  const Color ink = Color::Hex(0x2e4759);
  switch (number) {
    case 1: {
      Sky(cr, 1080, 160, 0xfff6df, 0xffe0a8);
      FruitPainter::PaintAt(cr, ThemeCatalog::Theme(1), 11, 100, 82, 62);
      FruitPainter::PaintAt(cr, ThemeCatalog::Theme(1), 5, 180, 112, 30);
      FittedLettering(cr, font, "Merge up to the watermelon!", 230, kBannerTextRight, 92, 44, Color::Hex(0xff8a2a),
                      Color(1, 1, 1));
      FittedLettering(cr, font, "Classic box", 230, kBannerTextRight, 138, 28, ink, Color(1, 1, 1));
      break;
    }
    case 2: {
      Sky(cr, 1080, 160, 0xe3f3ff, 0xb8dcff);
      // The plank's top is at y 100, and both fruits are placed to touch it: 64 + 36 and 78 + 22.
      Draw::RoundRect(cr, 40, 100, 200, 18, 9);
      Draw::FillKeep(cr, Color::Hex(0xb06a3a));
      cairo_new_path(cr);
      FruitPainter::PaintAt(cr, ThemeCatalog::Theme(3), 6, 90, 64, 36);
      FruitPainter::PaintAt(cr, ThemeCatalog::Theme(3), 3, 190, 78, 22);
      FittedLettering(cr, font, "Keep the seesaw level!", 250, kBannerTextRight, 92, 46, Color::Hex(0x3f8cff),
                      Color(1, 1, 1));
      FittedLettering(cr, font, "Challenge box", 250, kBannerTextRight, 138, 28, ink, Color(1, 1, 1));
      break;
    }
    default: {
      Sky(cr, 1080, 160, 0xf7ecff, 0xe0c8ff);
      // The centres are 46 apart with a radius of 34, so neighbours overlap. The last fruit ends
      // at 250 + 34 = 284, just short of the text at 300.
      for (int t = 1; t <= 5; ++t) FruitPainter::PaintAt(cr, ThemeCatalog::Theme(t), 8, 20 + t * 46, 80, 34);
      FittedLettering(cr, font, "Ten fruit themes to collect", 300, kBannerTextRight, 92, 44, Color::Hex(0xa06af0),
                      Color(1, 1, 1));
      FittedLettering(cr, font, "Watch, unlock, play", 300, kBannerTextRight, 138, 28, ink, Color(1, 1, 1));
      break;
    }
  }
  ActionButton(cr, font, "Play", kBannerButtonX, 80, kBannerButtonW, 80, Color::Hex(0x4cc45a));
  AdMark(cr, font, 6, 6);
  return canvas;
}

Canvas AdCreativePainter::TallBanner(const FontFace& font, double scale) {
  Canvas canvas = Sized(1080, 640, scale);
  cairo_t* cr = canvas.Cr();
  Sky(cr, 1080, 640, 0xfff6df, 0xffc98a);
  // The box spans x 80 to 500, which leaves the column from 540 to 1040 for the text.
  BoxOfFruits(cr, 1, 290, 600, 420, 480, false);
  // Beside the box, above the button.
  FittedLettering(cr, font, "Drop. Merge.", 540, 1040, 230, 70, Color::Hex(0xff8a2a), Color(1, 1, 1));
  FittedLettering(cr, font, "Watermelon!", 540, 1040, 320, 70, Color::Hex(0x28a84a), Color(1, 1, 1));
  ActionButton(cr, font, "Play now", 780, 470, 360, 110, Color::Hex(0x4cc45a));
  AdMark(cr, font, 10, 10);
  return canvas;
}

// The switch paints the scene and chooses the wording and accent colour; the lettering, button and
// mark after it are common to all scenes. These lines are not shrunk to fit, so new wording has to
// suit the 1080 width at the sizes given.
Canvas AdCreativePainter::FullScreen(int number, const FontFace& font, double scale) {
  Canvas canvas = Sized(1080, 1920, scale);
  cairo_t* cr = canvas.Cr();
  const Color white = Color(1, 1, 1);
  std::string title, line, action;
  Color accent;
  switch (number) {
    case 1:
      Sky(cr, 1080, 1920, 0xffe8b8, 0xff9f5a);
      BoxOfFruits(cr, 1, 540, 1420, 820, 900, false);
      title = "Stack the fruits";
      line = "Two alike make one bigger";
      action = "Play classic";
      accent = Color::Hex(0xff7a1a);
      break;
    case 2:
      Sky(cr, 1080, 1920, 0xcfeaff, 0x5aa0ff);
      BoxOfFruits(cr, 4, 540, 1420, 820, 900, true);
      title = "The seesaw box";
      line = "Keep the plank level";
      action = "Play challenge";
      accent = Color::Hex(0x2a6fe0);
      break;
    case 3: {
      Sky(cr, 1080, 1920, 0xf4e6ff, 0xb98cf0);
      for (int t = 1; t <= ThemeCatalog::kThemeCount; ++t) {
        const int column = (t - 1) % 3;
        const int row = (t - 1) / 3;
        // Columns stand at 220, 540 and 860. Theme 10 would start a fourth row on the left, so it
        // is moved to the middle.
        const double x = t == 10 ? 540 : 220 + column * 320;
        FruitPainter::PaintAt(cr, ThemeCatalog::Theme(t), 11, x, 640 + row * 260, 110);
      }
      title = "Ten fruit themes";
      line = "Unlock a theme with a video";
      action = "Collect them";
      accent = Color::Hex(0x8a4ae0);
      break;
    }
    default: {
      Sky(cr, 1080, 1920, 0xe6fff0, 0x5ac88a);
      for (int b = 0; b < 4; ++b) {
        const double x = 120 + (b % 2) * 440;
        const double y = 520 + (b / 2) * 560;
        cairo_save(cr);
        // The clip and the scaling are undone by the restore, and cairo_clip uses up the path, so
        // the outline is built again below for a frame that is neither cut nor stretched.
        Draw::RoundRect(cr, x, y, 400, 500, 30);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        // The extra 1.6 makes the backdrop 800 units high in a tile of 500, so the clip leaves its
        // upper five eighths in view.
        cairo_scale(cr, 400.0 / BackgroundStyle::kBackdropW, 500.0 / BackgroundStyle::kBackdropH * 1.6);
        BackgroundCatalog::Background(b * 3).Backdrop(cr);
        cairo_restore(cr);
        Draw::RoundRect(cr, x, y, 400, 500, 30);
        Draw::StrokeKeep(cr, white, 10);
        cairo_new_path(cr);
      }
      title = "Eleven backgrounds";
      line = "Give your box a new scene";
      action = "Have a look";
      accent = Color::Hex(0x1f9a55);
      break;
    }
  }
  Lettering(cr, font, "Fruit Stack", 540, 260, 120, Color::Hex(0xffe04a), accent.Darker(0.35));
  Lettering(cr, font, title, 540, 400, 84, white, accent.Darker(0.3));
  Lettering(cr, font, line, 540, 1560, 56, white, accent.Darker(0.4));
  ActionButton(cr, font, action, 540, 1730, 560, 150, Color::Hex(0x4cc45a));
  AdMark(cr, font, 24, 24);
  return canvas;
}

// The disc with its rim reaches 46.5 units from the centre, inside the canvas's 50. No background
// is painted behind it.
Canvas AdCreativePainter::Close(double scale) {
  Canvas canvas = Sized(100, 100, scale);
  cairo_t* cr = canvas.Cr();
  Draw::Circle(cr, 50, 50, 44);
  Draw::FillKeep(cr, Color(0.08, 0.08, 0.12, 0.72));
  Draw::StrokeKeep(cr, Color(1, 1, 1, 0.9), 5);
  // Drops the circle, which would otherwise be stroked again along with the cross.
  cairo_new_path(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 32, 32);
  cairo_line_to(cr, 68, 68);
  cairo_move_to(cr, 68, 32);
  cairo_line_to(cr, 32, 68);
  Draw::StrokeKeep(cr, Color(1, 1, 1), 10);
  cairo_new_path(cr);
  return canvas;
}

}  // namespace ContentGen
