/*
 * Paints the pieces of the game's interface, each on a new canvas of its own. Coordinates are
 * fixed design units, and Sized sets up the scale that maps them to pixels, so a piece keeps its
 * proportions at other scales. Shapes are layered from back to front: shadow or lip, then face,
 * gloss and outline. The Keep and gradient fills leave the path in place so that a stroke can
 * reuse it, which is why cairo_new_path comes before the next shape.
 */
#include "tools/contentgen/UiPainter.h"

#include <cmath>
#include <vector>

#include "tools/contentgen/Blur.h"
#include "tools/contentgen/Draw.h"
#include "tools/contentgen/FruitPainter.h"
#include "tools/contentgen/ThemeCatalog.h"

namespace ContentGen {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Rounds the pixel size to whole pixels, so 200 x 120 at scale 0.5 gives 100 x 60, then scales the
// context so callers go on drawing in design units.
Canvas Sized(double w, double h, double scale) {
  Canvas c(static_cast<int>(std::lround(w * scale)), static_cast<int>(std::lround(h * scale)));
  cairo_scale(c.Cr(), scale, scale);
  return c;
}

// A blurred copy of a rounded rectangle under the piece: the soft shadow of raised UI.
void SoftShadow(Canvas& target, double x, double y, double w, double h, double r, double blur, double alpha,
                double scale) {
  Canvas shadow(target.Width(), target.Height());
  cairo_scale(shadow.Cr(), scale, scale);
  Draw::RoundRect(shadow.Cr(), x, y, w, h, r);
  Draw::Source(shadow.Cr(), Color(0.12, 0.05, 0.2, alpha));
  cairo_fill(shadow.Cr());
  // The blur works on pixels, so its radius is converted from design units to look the same at any
  // scale.
  Blur::Apply(shadow, blur * scale);
  cairo_save(target.Cr());
  // The shadow canvas already holds final pixels; the target's scale is lifted for the copy so it
  // is not applied twice.
  cairo_identity_matrix(target.Cr());
  target.Blit(shadow, 0, 0);
  cairo_restore(target.Cr());
}
}  // namespace

Canvas UiPainter::Button(const Color& c, double scale) {
  Canvas canvas = Sized(200, 120, scale);
  cairo_t* cr = canvas.Cr();
  // Lip.
  Draw::RoundRect(cr, 4, 14, 192, 102, 40);
  Draw::FillKeep(cr, c.Darker(0.4));
  cairo_new_path(cr);
  // Face.
  Draw::RoundRect(cr, 4, 4, 192, 100, 40);
  Draw::FillLinear(cr, 0, 4, 0, 104, c.Lighter(0.25), c.Darker(0.05));
  cairo_new_path(cr);
  // Gloss band across the upper half.
  Draw::RoundRect(cr, 16, 12, 168, 40, 20);
  Draw::FillLinear(cr, 0, 12, 0, 52, Color(1, 1, 1, 0.45), Color(1, 1, 1, 0.05));
  cairo_new_path(cr);
  // One outline goes round face and lip together, from y = 4 to 116. Its 4 unit stroke reaches 2
  // units further out and still fits the canvas.
  Draw::RoundRect(cr, 4, 4, 192, 112, 40);
  Draw::StrokeKeep(cr, c.Darker(0.6), 4);
  cairo_new_path(cr);
  return canvas;
}

Canvas UiPainter::RoundButton(const Color& c, double scale) {
  Canvas canvas = Sized(140, 140, scale);
  cairo_t* cr = canvas.Cr();
  Draw::Circle(cr, 70, 76, 62);
  Draw::FillKeep(cr, c.Darker(0.4));
  cairo_new_path(cr);
  Draw::Circle(cr, 70, 68, 62);
  Draw::FillBall(cr, 70, 68, 62, c, 0.35, 0.15);
  cairo_new_path(cr);
  Draw::Ellipse(cr, 70, 40, 40, 20);
  Draw::FillLinear(cr, 0, 20, 0, 60, Color(1, 1, 1, 0.5), Color(1, 1, 1, 0.05));
  cairo_new_path(cr);
  // The outline joins the top half of the face circle to the bottom half of the lip circle, 8
  // units lower. Cairo links the two arcs with a straight line on the right, and closing the path
  // adds the one on the left.
  cairo_arc(cr, 70, 68, 62, -kPi, 0);
  cairo_arc(cr, 70, 76, 62, 0, kPi);
  cairo_close_path(cr);
  Draw::StrokeKeep(cr, c.Darker(0.6), 4);
  cairo_new_path(cr);
  return canvas;
}

Canvas UiPainter::Panel(double scale) {
  Canvas canvas = Sized(240, 240, scale);
  // The shadow's lower edge is at y = 228 and the panel's at 220, so it peeks out below as if lit
  // from above.
  SoftShadow(canvas, 14, 22, 212, 206, 56, 8, 0.45, scale);
  cairo_t* cr = canvas.Cr();
  const Color rim = Color::Hex(0xff9a3c);
  Draw::RoundRect(cr, 12, 12, 216, 208, 56);
  Draw::FillLinear(cr, 0, 12, 0, 220, rim.Lighter(0.2), rim.Darker(0.15));
  Draw::StrokeKeep(cr, rim.Darker(0.55), 5);
  cairo_new_path(cr);
  // Inset by 16 units from the outer shape on all four sides, which leaves an even rim.
  Draw::RoundRect(cr, 28, 28, 184, 176, 42);
  // Flat, in the colour the panels fill their centre with (1, 0.957, 0.882): a shade that changed
  // across the border would show as a seam where the border meets the fill.
  Draw::FillKeep(cr, Color::Hex(0xfff4e1));
  Draw::StrokeKeep(cr, rim.Darker(0.3).WithAlpha(0.6), 3);
  cairo_new_path(cr);
  // A highlight along the rim's top, inside the rim.
  cairo_save(cr);
  Draw::RoundRect(cr, 12, 12, 216, 208, 56);
  // Without the clip the strip's ends would stick out past the rounded corners: at x = 30 the
  // panel's edge is only reached near y = 27, while the strip starts at y = 15.
  cairo_clip(cr);
  Draw::RoundRect(cr, 30, 15, 180, 11, 5);
  Draw::FillKeep(cr, Color(1, 1, 1, 0.35));
  cairo_restore(cr);
  cairo_new_path(cr);
  return canvas;
}

Canvas UiPainter::PanelInner(double scale) {
  Canvas canvas = Sized(120, 120, scale);
  cairo_t* cr = canvas.Cr();
  Draw::RoundRect(cr, 4, 4, 112, 112, 28);
  Draw::FillLinear(cr, 0, 4, 0, 116, Color::Hex(0xf6e2c4), Color::Hex(0xfbeedb));
  cairo_new_path(cr);
  // Inner shadow at the top edge.
  Draw::RoundRect(cr, 4, 4, 112, 112, 28);
  cairo_save(cr);
  cairo_clip(cr);
  // The band starts above the canvas and is wider than the panel, so after clipping only a darker
  // strip down to about y = 20 is left.
  Draw::RoundRect(cr, -6, -20, 132, 40, 20);
  Draw::FillKeep(cr, Color(0.55, 0.35, 0.15, 0.12));
  // The clip is dropped before the outline is stroked; otherwise the outer half of the stroke
  // would be cut off.
  cairo_restore(cr);
  cairo_new_path(cr);
  Draw::RoundRect(cr, 4, 4, 112, 112, 28);
  Draw::StrokeKeep(cr, Color::Hex(0xe0c49a), 3);
  cairo_new_path(cr);
  return canvas;
}

Canvas UiPainter::TitleRibbon(double scale) {
  Canvas canvas = Sized(520, 140, scale);
  cairo_t* cr = canvas.Cr();
  const Color red = Color::Hex(0xff5a6e);
  // Folded tails.
  for (int s = -1; s <= 1; s += 2) {
    const double x = 260 + s * 200;
    cairo_new_path(cr);
    cairo_move_to(cr, x, 40);
    cairo_line_to(cr, x + s * 56, 44);
    cairo_line_to(cr, x + s * 36, 84);
    cairo_line_to(cr, x + s * 56, 124);
    cairo_line_to(cr, x, 120);
    cairo_close_path(cr);
    Draw::FillKeep(cr, red.Darker(0.3));
    Draw::StrokeKeep(cr, red.Darker(0.6), 4);
  }
  cairo_new_path(cr);
  // Painted after the tails, and from x = 56 to 464, so it covers their inner edges by 4 units.
  // The tails hang below its lower edge at y = 110, which makes them look folded behind.
  Draw::RoundRect(cr, 56, 14, 408, 96, 22);
  Draw::FillLinear(cr, 0, 14, 0, 110, red.Lighter(0.2), red.Darker(0.1));
  Draw::StrokeKeep(cr, red.Darker(0.6), 4);
  cairo_new_path(cr);
  Draw::RoundRect(cr, 70, 22, 380, 30, 14);
  Draw::FillKeep(cr, Color(1, 1, 1, 0.3));
  cairo_new_path(cr);
  return canvas;
}

// A solid white square that fills the canvas. A radius of zero or less takes the plain rectangle,
// so the corners are filled as well.
Canvas UiPainter::White(int size, double radius, double scale) {
  Canvas canvas = Sized(size, size, scale);
  cairo_t* cr = canvas.Cr();
  if (radius <= 0) {
    cairo_rectangle(cr, 0, 0, size, size);
  } else {
    Draw::RoundRect(cr, 0, 0, size, size, radius);
  }
  Draw::Source(cr, Color(1, 1, 1));
  cairo_fill(cr);
  return canvas;
}

Canvas UiPainter::Card(double scale) {
  Canvas canvas = Sized(160, 160, scale);
  // Sits 4 units lower than the card's bottom edge, 152 against 148, so a soft rim of shadow stays
  // visible there.
  SoftShadow(canvas, 10, 16, 140, 136, 36, 5, 0.35, scale);
  cairo_t* cr = canvas.Cr();
  Draw::RoundRect(cr, 8, 8, 144, 140, 36);
  Draw::FillLinear(cr, 0, 8, 0, 148, Color::Hex(0xffffff), Color::Hex(0xf4ecff));
  Draw::StrokeKeep(cr, Color::Hex(0xd8c8ea), 3);
  cairo_new_path(cr);
  return canvas;
}

Canvas UiPainter::SelectFrame(double scale) {
  Canvas canvas = Sized(160, 160, scale);
  cairo_t* cr = canvas.Cr();
  // A glowing gold ring, transparent inside.
  Canvas glow = Sized(160, 160, scale);
  Draw::RoundRect(glow.Cr(), 10, 10, 140, 140, 38);
  Draw::StrokeKeep(glow.Cr(), Color::Hex(0xffe066).WithAlpha(0.9), 16);
  Blur::Apply(glow, 5 * scale);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  canvas.Blit(glow, 0, 0);
  cairo_restore(cr);
  Draw::RoundRect(cr, 10, 10, 140, 140, 38);
  // Strokes of falling width share one centre line, so the 12 unit dark stroke shows 2.5 units on
  // either side of the 7 unit gold one. Nothing is filled, which keeps the middle clear.
  Draw::StrokeKeep(cr, Color::Hex(0xd88a10), 12);
  Draw::StrokeKeep(cr, Color::Hex(0xffd23a), 7);
  cairo_new_path(cr);
  Draw::RoundRect(cr, 10, 10, 140, 140, 38);
  cairo_set_dash(cr, nullptr, 0, 0);
  Draw::StrokeKeep(cr, Color(1, 1, 0.85, 0.7), 2);
  cairo_new_path(cr);
  return canvas;
}

Canvas UiPainter::Tab(bool selected, double scale) {
  Canvas canvas = Sized(220, 110, scale);
  cairo_t* cr = canvas.Cr();
  const Color c = selected ? Color::Hex(0xff9a3c) : Color::Hex(0xd8c4a8);
  cairo_new_path(cr);
  cairo_move_to(cr, 4, 108);
  cairo_line_to(cr, 4, 40);
  // The two quarter arcs round only the upper corners, reaching the top at y = 4. The sides run
  // straight down to y = 108, so the lower corners stay square.
  cairo_arc(cr, 40, 40, 36, kPi, 1.5 * kPi);
  cairo_arc(cr, 180, 40, 36, 1.5 * kPi, 2 * kPi);
  cairo_line_to(cr, 216, 108);
  cairo_close_path(cr);
  Draw::FillLinear(cr, 0, 4, 0, 108, c.Lighter(selected ? 0.25 : 0.15), c.Darker(0.05));
  Draw::StrokeKeep(cr, c.Darker(0.5), 4);
  cairo_new_path(cr);
  cairo_move_to(cr, 20, 18);
  cairo_line_to(cr, 200, 18);
  Draw::StrokeKeep(cr, Color(1, 1, 1, selected ? 0.4 : 0.25), 8);
  cairo_new_path(cr);
  return canvas;
}

Canvas UiPainter::ScorePill(double scale) {
  Canvas canvas = Sized(200, 90, scale);
  cairo_t* cr = canvas.Cr();
  // The radius of 41 is half the height of 82, which turns the ends into half circles. The fill is
  // translucent, so what lies behind shows through.
  Draw::RoundRect(cr, 4, 4, 192, 82, 41);
  Draw::FillKeep(cr, Color(0.12, 0.08, 0.22, 0.45));
  Draw::StrokeKeep(cr, Color(1, 1, 1, 0.5), 4);
  cairo_new_path(cr);
  return canvas;
}

Canvas UiPainter::CountBadge(double scale) {
  Canvas canvas = Sized(64, 64, scale);
  cairo_t* cr = canvas.Cr();
  // Radius 28 plus half of the 4 unit stroke makes 30, leaving 2 units free to the edge of the
  // canvas.
  Draw::Circle(cr, 32, 32, 28);
  Draw::FillBall(cr, 32, 32, 28, Color::Hex(0xff3b4f), 0.35, 0.25);
  Draw::StrokeKeep(cr, Color(1, 1, 1), 4);
  cairo_new_path(cr);
  return canvas;
}

Canvas UiPainter::Logo(const FontFace& font, double scale) {
  Canvas canvas = Sized(960, 600, scale);
  cairo_t* cr = canvas.Cr();
  // Fruits behind the lettering.
  const ThemeStyle& fruit = ThemeCatalog::Theme(1);
  // The fruit painted first lies at the back, so number 11 is partly covered by the others where
  // they meet.
  FruitPainter::PaintAt(cr, fruit, 11, 480, 190, 150);
  FruitPainter::PaintAt(cr, fruit, 4, 285, 150, 70);
  FruitPainter::PaintAt(cr, fruit, 7, 690, 170, 80);
  FruitPainter::PaintAt(cr, fruit, 1, 360, 90, 36);
  FruitPainter::PaintAt(cr, fruit, 2, 610, 80, 42);
  // Two lines of chunky lettering, each letter tilted a little.
  struct Line {
    const char* text;
    double y, size;
    uint32_t top, bottom;
  };
  const Line lines[2] = {{"Fruit", 372, 190, 0xffe04a, 0xff7a1a}, {"Stack", 540, 170, 0x8ef06a, 0x28a84a}};
  for (const Line& line : lines) {
    const std::string text = line.text;
    // Lay the letters out by their advances.
    double total = 0;
    std::vector<double> widths;
    for (const char ch : text) {
      // Letters are measured one byte at a time, so the text has to stay plain ASCII. The factor
      // 0.96 pulls the letters slightly together.
      widths.push_back(font.TextWidth(cr, std::string(1, ch), line.size) * 0.96);
      total += widths.back();
    }
    // A whole word goes through one pass before the next begins, so the thick brown outline of a
    // letter cannot cover the face of its neighbour.
    for (int pass = 0; pass < 4; ++pass) {
      // Starts the word half its width left of the canvas centre at 480; a total of 400 would
      // begin at 280.
      double x = 480 - total / 2;
      for (size_t i = 0; i < text.size(); ++i) {
        const double cx = x + widths[i] / 2;
        x += widths[i];
        cairo_save(cr);
        cairo_translate(cr, cx, line.y);
        // The moves before and after make the letter turn about its own point on the baseline. The
        // angle depends only on the index, so all four passes tilt a letter alike and its layers
        // line up.
        cairo_rotate(cr, (i % 2 ? 0.06 : -0.06));
        cairo_translate(cr, -cx, -line.y);
        cairo_new_path(cr);
        font.TextPath(cr, std::string(1, text[i]), cx, line.y + (pass == 0 ? 10 : 0), line.size);
        if (pass == 0) {  // shadow
          Draw::StrokeKeep(cr, Color(0.2, 0.08, 0.2, 0.35), 34);
          Draw::FillKeep(cr, Color(0.2, 0.08, 0.2, 0.35));
        } else if (pass == 1) {  // thick outline
          Draw::StrokeKeep(cr, Color::Hex(0x5a2a1a), 30);
        } else if (pass == 2) {  // white rim, then the gradient face
          // Half of a centred stroke falls outside the letter: 7 units of white here over 15 of
          // brown, so 8 units of brown stay visible. The face is filled afterwards and hides the
          // inner half of the white.
          Draw::StrokeKeep(cr, Color(1, 1, 1), 14);
          Draw::FillLinear(cr, 0, line.y - line.size * 0.72, 0, line.y, Color::Hex(line.top), Color::Hex(line.bottom));
        } else {  // gloss on the upper half of each letter
          cairo_save(cr);
          // Limits the gloss to the letter's shape. The inner restore removes just this clip,
          // while the one at the end of the loop body removes the tilt.
          cairo_clip(cr);
          cairo_new_path(cr);
          cairo_rectangle(cr, cx - line.size, line.y - line.size * 0.75, line.size * 2, line.size * 0.3);
          Draw::FillKeep(cr, Color(1, 1, 1, 0.35));
          cairo_restore(cr);
        }
        cairo_new_path(cr);
        cairo_restore(cr);
      }
    }
  }
  // Sparkles.
  const double sparkles[4][3] = {{140, 330, 26}, {830, 300, 30}, {790, 520, 18}, {170, 540, 20}};
  for (const auto& s : sparkles) {
    cairo_new_path(cr);
    Draw::Star(cr, s[0], s[1], s[2], s[2] * 0.25, 4);
    Draw::FillKeep(cr, Color(1, 1, 1));
    Draw::StrokeKeep(cr, Color::Hex(0xffc23a), 3);
  }
  cairo_new_path(cr);
  return canvas;
}

Canvas UiPainter::Shine(double scale) {
  Canvas canvas = Sized(900, 900, scale);
  cairo_t* cr = canvas.Cr();
  const double c = 450;
  for (int i = 0; i < 16; ++i) {
    // Rays start 22.5 degrees apart and are 12.375 wide, so the gaps are a little narrower than
    // the rays.
    const double a0 = i * 2 * kPi / 16, a1 = a0 + kPi / 16 * 1.1;
    cairo_new_path(cr);
    cairo_move_to(cr, c, c);
    cairo_arc(cr, c, c, 450, a0, a1);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 30, c, c, 450);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.98, 0.8, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.9, 0.5, 0.5);
    // Alpha reaches 0 at radius 450, the edge of the canvas, so the rays fade out instead of
    // ending in a visible rim.
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.4, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so this gives up only the one
    // made here; leaving it out would leak a pattern per ray.
    cairo_pattern_destroy(p);
  }
  cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0, c, c, 330);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.9, 0.9);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.6, 0);
  cairo_new_path(cr);
  Draw::Circle(cr, c, c, 330);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  return canvas;
}

Canvas UiPainter::Spinner(double scale) {
  Canvas canvas = Sized(128, 128, scale);
  cairo_t* cr = canvas.Cr();
  for (int i = 0; i < 12; ++i) {
    const double a = -kPi / 2 + i * 2 * kPi / 12;
    cairo_new_path(cr);
    Draw::Circle(cr, 64 + 46 * std::cos(a), 64 + 46 * std::sin(a), 6 + i * 0.5);
    // Dots run clockwise from the top, 30 degrees apart, growing from radius 6 to 11.5 while alpha
    // climbs from 0.15 to exactly 1 at i = 11. The jump from the last dot to the first gives the
    // ring its direction.
    Draw::FillKeep(cr, Color(1, 1, 1, 0.15 + 0.85 * i / 11.0));
  }
  cairo_new_path(cr);
  return canvas;
}

Canvas UiPainter::SeesawPlank(double scale) {
  Canvas canvas = Sized(900, 70, scale);
  cairo_t* cr = canvas.Cr();
  const Color wood = Color::Hex(0xd8955a);
  Draw::RoundRect(cr, 4, 4, 892, 62, 24);
  Draw::FillLinear(cr, 0, 4, 0, 66, wood.Lighter(0.25), wood.Darker(0.2));
  Draw::StrokeKeep(cr, wood.Darker(0.6), 4);
  cairo_new_path(cr);
  // The grain lines gather in one path, each opened by its own move, and a single stroke after the
  // loop paints all three at y = 22, 34 and 46.
  for (int k = 0; k < 3; ++k) {
    cairo_move_to(cr, 40, 22 + k * 12);
    cairo_curve_to(cr, 300, 18 + k * 12, 600, 28 + k * 12, 860, 22 + k * 12);
  }
  Draw::StrokeKeep(cr, wood.Darker(0.3).WithAlpha(0.35), 2.5);
  cairo_new_path(cr);
  for (const double x : {60.0, 450.0, 840.0}) {
    Draw::Circle(cr, x, 35, 7);
    Draw::FillBall(cr, x, 35, 7, Color::Hex(0xb8b8c8), 0.5, 0.3);
    cairo_new_path(cr);
  }
  return canvas;
}

Canvas UiPainter::SeesawPivot(double scale) {
  Canvas canvas = Sized(200, 170, scale);
  cairo_t* cr = canvas.Cr();
  const Color c = Color::Hex(0x5a8ad8);
  cairo_move_to(cr, 100, 14);
  cairo_line_to(cr, 190, 160);
  cairo_line_to(cr, 10, 160);
  cairo_close_path(cr);
  // The gradient runs sideways, so the left flank is lit and the right one shaded.
  Draw::FillLinear(cr, 10, 0, 190, 0, c.Lighter(0.25), c.Darker(0.2));
  Draw::StrokeKeep(cr, c.Darker(0.6), 5);
  cairo_new_path(cr);
  // The disc's radius is 16 but the triangle's sides pass less than 14 units from its centre, so
  // it juts over them and has to be painted after the triangle's outline.
  Draw::Circle(cr, 100, 40, 16);
  Draw::FillBall(cr, 100, 40, 16, Color::Hex(0xd8d8e8), 0.5, 0.3);
  Draw::StrokeKeep(cr, c.Darker(0.6), 4);
  cairo_new_path(cr);
  return canvas;
}

Canvas UiPainter::Wall(double scale) {
  Canvas canvas = Sized(60, 240, scale);
  cairo_t* cr = canvas.Cr();
  Draw::RoundRect(cr, 6, 4, 48, 232, 20);
  // Shaded across the width rather than the height, and translucent throughout; the narrow strip
  // added below at x = 14 to 24 reads as a reflection on glass.
  Draw::FillLinear(cr, 6, 0, 54, 0, Color(1, 1, 1, 0.55), Color(0.85, 0.9, 1, 0.3));
  Draw::StrokeKeep(cr, Color(1, 1, 1, 0.85), 4);
  cairo_new_path(cr);
  Draw::RoundRect(cr, 14, 14, 10, 212, 5);
  Draw::FillKeep(cr, Color(1, 1, 1, 0.6));
  cairo_new_path(cr);
  return canvas;
}

Canvas UiPainter::FailLine(double scale) {
  Canvas canvas = Sized(1040, 24, scale);
  cairo_t* cr = canvas.Cr();
  cairo_move_to(cr, 12, 12);
  cairo_line_to(cr, 1028, 12);
  const double dash[2] = {28, 18};
  // Both strokes use the same pattern of 28 on and 18 off from the same start, so each red dash
  // lies on a white one and leaves 2.5 units of white above and below.
  cairo_set_dash(cr, dash, 2, 0);
  Draw::StrokeKeep(cr, Color(1, 1, 1, 0.8), 12);
  Draw::StrokeKeep(cr, Color::Hex(0xff3b4f), 7);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_new_path(cr);
  return canvas;
}

Canvas UiPainter::FailGlow(double scale) {
  // A band brightest along its middle and fading to nothing at every edge, so it stretches to
  // any width without a visible end.
  Canvas canvas = Sized(256, 128, scale);
  cairo_t* cr = canvas.Cr();
  cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, 0, 128);
  cairo_pattern_add_color_stop_rgba(across, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(across, 0.35, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(across, 0.5, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(across, 0.65, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(across, 1, 1, 1, 1, 0);
  cairo_pattern_t* along = cairo_pattern_create_linear(0, 0, 256, 0);
  cairo_pattern_add_color_stop_rgba(along, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(along, 0.08, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(along, 0.92, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(along, 1, 0, 0, 0, 0);
  cairo_set_source(cr, across);
  // The mask multiplies the two fades, and only its alpha counts, so its black stops add no
  // colour. Halfway into the side fade the along value is 0.5, which turns the middle's 1 into 0.5
  // and a 0.55 into 0.275.
  cairo_mask(cr, along);
  cairo_pattern_destroy(along);
  cairo_pattern_destroy(across);
  return canvas;
}

Canvas UiPainter::GuideHand(double scale) {
  Canvas canvas = Sized(200, 230, scale);
  cairo_t* cr = canvas.Cr();
  const Color skin = Color::Hex(0xffe0c8);
  // A pointing hand: the finger up, the fist below, the cuff at the bottom.
  cairo_new_path(cr);
  Draw::RoundRect(cr, 78, 14, 40, 120, 20);
  Draw::RoundRect(cr, 44, 96, 120, 90, 36);
  // Three fingers 30 units high at steps of 24, so each overlaps the next by 6.
  for (int i = 0; i < 3; ++i) Draw::RoundRect(cr, 118 + i * 0, 104 + i * 24, 50, 30, 15);
  // Finger, fist and folded fingers overlap in one path; the winding rule fills the overlaps,
  // where even-odd would punch holes. Stroking that path also draws the edges inside the hand,
  // which separates the fingers.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  Draw::FillBall(cr, 100, 110, 90, skin, 0.3, 0.25);
  Draw::StrokeKeep(cr, Color::Hex(0x8a5a3a), 6);
  cairo_new_path(cr);
  // The cuff starts at y = 182, above the fist's end at 186, so it hides the wrist's outline.
  Draw::RoundRect(cr, 52, 182, 104, 40, 12);
  Draw::FillLinear(cr, 0, 182, 0, 222, Color::Hex(0x6aa8ff), Color::Hex(0x3a6ad8));
  Draw::StrokeKeep(cr, Color::Hex(0x243a7a), 6);
  cairo_new_path(cr);
  Draw::Ellipse(cr, 98, 26, 10, 6);
  Draw::FillKeep(cr, Color(1, 1, 1, 0.7));
  cairo_new_path(cr);
  return canvas;
}

Canvas UiPainter::GuideArrow(double scale) {
  Canvas canvas = Sized(220, 120, scale);
  cairo_t* cr = canvas.Cr();
  // An arrow with a head at both ends, traced from the left tip along the upper side and back
  // along the lower one. It is symmetric about x = 110 and y = 60, so moving a point means moving
  // its mirror images too.
  cairo_move_to(cr, 10, 60);
  cairo_line_to(cr, 60, 14);
  cairo_line_to(cr, 60, 40);
  cairo_line_to(cr, 160, 40);
  cairo_line_to(cr, 160, 14);
  cairo_line_to(cr, 210, 60);
  cairo_line_to(cr, 160, 106);
  cairo_line_to(cr, 160, 80);
  cairo_line_to(cr, 60, 80);
  cairo_line_to(cr, 60, 106);
  cairo_close_path(cr);
  Draw::FillLinear(cr, 0, 14, 0, 106, Color::Hex(0xffe066), Color::Hex(0xffa41c));
  Draw::StrokeKeep(cr, Color::Hex(0x8a4a06), 6);
  cairo_new_path(cr);
  return canvas;
}

}  // namespace ContentGen
