/*
 * Paints the interface icons by name, in a fixed design space that Paint scales to the wanted
 * pixel size. Paint first tries Glyph, which draws plain one-colour shapes and reports whether it
 * knew the name; those get a blurred shadow beneath them. Other names go to Badge, which draws in
 * its own colours and gets no shadow. Both build shapes on the context's current path, so what
 * clears or keeps that path matters throughout.
 */
#include "tools/contentgen/IconPainter.h"

#include <cmath>

#include "tools/contentgen/Blur.h"
#include "tools/contentgen/Draw.h"

namespace ContentGen {

namespace {
constexpr double kPi = 3.14159265358979323846;
// The centre of the design space on both axes; the shapes are laid out as offsets from it, with y
// growing downwards.
constexpr double C = IconPainter::kSize / 2.0;

// Line work of a glyph, drawn at once in the current colour.
void Stroke(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Adds the outline only, leaving the fill to Glyph. Each tooth takes four of the 32 points, two at
// radius 40 and two at 31, which gives steep flanks between tip and gap.
void Gear(cairo_t* cr) {
  const int teeth = 8;
  cairo_new_sub_path(cr);
  for (int i = 0; i < teeth * 4; ++i) {
    const double a = i * 2 * kPi / (teeth * 4);
    const double r = (i % 4 < 2) ? 40 : 31;
    cairo_line_to(cr, C + r * std::cos(a + kPi / (teeth * 4)), C + r * std::sin(a + kPi / (teeth * 4)));
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  // Runs against the direction of the outer ring, so under the winding rule the two cancel out and
  // the middle stays open.
  cairo_arc_negative(cr, C, C, 14, 2 * kPi, 0);
  cairo_close_path(cr);
}
}  // namespace

// Each name here has a branch in either Glyph or Badge. A new one needs its own branch too, or
// Paint finds nothing to draw for it.
const std::vector<std::string>& IconPainter::Names() {
  static const std::vector<std::string> names = {
      "icon_pause", "icon_play",    "icon_shake",    "icon_music",     "icon_sound",  "icon_vibration", "icon_close",
      "icon_home",  "icon_restart", "icon_settings", "icon_tab_theme", "icon_tab_bg", "icon_off",       "icon_lock",
      "icon_gift",  "icon_ad",      "icon_inuse",    "icon_trophy",    "icon_star",   "icon_back",
  };
  return names;
}

// Draws in the source colour the caller has set. Branches may stroke lines at once, but whatever
// path they leave is filled at the end, so solid parts are only outlined here.
bool IconPainter::Glyph(cairo_t* cr, const std::string& name) {
  cairo_new_path(cr);
  if (name == "icon_pause") {
    Draw::RoundRect(cr, C - 26, C - 32, 18, 64, 6);
    Draw::RoundRect(cr, C + 8, C - 32, 18, 64, 6);
  } else if (name == "icon_play") {
    cairo_move_to(cr, C - 20, C - 32);
    cairo_line_to(cr, C + 32, C);
    cairo_line_to(cr, C - 20, C + 32);
    cairo_close_path(cr);
  } else if (name == "icon_back") {
    cairo_move_to(cr, C + 16, C - 32);
    cairo_line_to(cr, C - 22, C);
    cairo_line_to(cr, C + 16, C + 32);
    // Stroking consumes the path, so the shared fill at the end has nothing left to paint for this
    // icon.
    Stroke(cr, 16);
  } else if (name == "icon_close") {
    cairo_move_to(cr, C - 26, C - 26);
    cairo_line_to(cr, C + 26, C + 26);
    cairo_move_to(cr, C + 26, C - 26);
    cairo_line_to(cr, C - 26, C + 26);
    Stroke(cr, 16);
  } else if (name == "icon_home") {
    cairo_move_to(cr, C, C - 36);
    cairo_line_to(cr, C + 38, C - 2);
    cairo_line_to(cr, C + 27, C - 2);
    cairo_line_to(cr, C + 27, C + 34);
    cairo_line_to(cr, C + 8, C + 34);
    cairo_line_to(cr, C + 8, C + 12);
    cairo_line_to(cr, C - 8, C + 12);
    cairo_line_to(cr, C - 8, C + 34);
    cairo_line_to(cr, C - 27, C + 34);
    cairo_line_to(cr, C - 27, C - 2);
    cairo_line_to(cr, C - 38, C - 2);
    cairo_close_path(cr);
  } else if (name == "icon_restart") {
    // Runs clockwise from -63 to 252 degrees, leaving a gap of 45 degrees for the arrowhead.
    cairo_arc(cr, C, C + 2, 28, -kPi * 0.35, kPi * 1.4);
    Stroke(cr, 13);
    // The arrowhead sits on the arc's starting point, about 12.7 right of and 23 above the centre.
    // It has to be built after the stroke, which would otherwise outline it and clear it.
    const double a = -kPi * 0.35, x = C + 28 * std::cos(a), y = C + 2 + 28 * std::sin(a);
    cairo_move_to(cr, x + 14, y - 14);
    cairo_line_to(cr, x + 10, y + 16);
    cairo_line_to(cr, x - 16, y + 2);
    cairo_close_path(cr);
  } else if (name == "icon_settings") {
    Gear(cr);
  } else if (name == "icon_music") {
    Draw::Ellipse(cr, C - 18, C + 22, 14, 11, -0.4);
    Draw::Ellipse(cr, C + 20, C + 14, 14, 11, -0.4);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, C - 8, C + 20);
    cairo_line_to(cr, C - 8, C - 26);
    cairo_line_to(cr, C + 30, C - 36);
    cairo_line_to(cr, C + 30, C + 12);
    cairo_line_to(cr, C + 22, C + 12);
    cairo_line_to(cr, C + 22, C - 20);
    cairo_line_to(cr, C, C - 14);
    cairo_line_to(cr, C, C + 20);
    cairo_close_path(cr);
  } else if (name == "icon_sound") {
    cairo_move_to(cr, C - 36, C - 12);
    cairo_line_to(cr, C - 20, C - 12);
    cairo_line_to(cr, C, C - 30);
    cairo_line_to(cr, C, C + 30);
    cairo_line_to(cr, C - 20, C + 12);
    cairo_line_to(cr, C - 36, C + 12);
    cairo_close_path(cr);
    // The speaker is set aside because stroking the waves clears the path; it is put back
    // afterwards for the final fill. The copy is ours to destroy.
    cairo_path_t* body = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_arc(cr, C + 2, C, 16, -0.9, 0.9);
    cairo_new_sub_path(cr);
    cairo_arc(cr, C + 2, C, 30, -0.9, 0.9);
    Stroke(cr, 8);
    cairo_append_path(cr, body);
    cairo_path_destroy(body);
  } else if (name == "icon_vibration") {
    Draw::RoundRect(cr, C - 16, C - 30, 32, 60, 8);
    cairo_new_sub_path(cr);
    // The screen lies inside the phone's outline and becomes a hole through the even-odd rule set
    // below, whichever way the two rectangles run.
    Draw::RoundRect(cr, C - 10, C - 22, 20, 40, 3);
    cairo_path_t* phone = cairo_copy_path(cr);
    cairo_new_path(cr);
    for (int s = -1; s <= 1; s += 2) {
      cairo_move_to(cr, C + s * 26, C - 18);
      cairo_line_to(cr, C + s * 32, C - 8);
      cairo_line_to(cr, C + s * 26, C + 2);
      cairo_line_to(cr, C + s * 32, C + 12);
      cairo_move_to(cr, C + s * 38, C - 12);
      cairo_line_to(cr, C + s * 42, C - 4);
      cairo_line_to(cr, C + s * 38, C + 4);
    }
    Stroke(cr, 6);
    cairo_append_path(cr, phone);
    cairo_path_destroy(phone);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  } else if (name == "icon_shake") {
    // A box with motion marks: the jolt of the shake prop.
    cairo_save(cr);
    cairo_translate(cr, C, C + 4);
    cairo_rotate(cr, -0.18);
    Draw::RoundRect(cr, -22, -20, 44, 40, 8);
    // Points are transformed as they are added and the path isn't part of the saved state, so the
    // box stays tilted after the restore while the marks are placed upright.
    cairo_restore(cr);
    cairo_path_t* box = cairo_copy_path(cr);
    cairo_new_path(cr);
    for (int s = -1; s <= 1; s += 2) {
      cairo_move_to(cr, C + s * 34, C - 20);
      cairo_line_to(cr, C + s * 40, C - 8);
      cairo_move_to(cr, C + s * 36, C + 8);
      cairo_line_to(cr, C + s * 42, C + 20);
    }
    cairo_move_to(cr, C - 12, C - 34);
    cairo_line_to(cr, C + 12, C - 38);
    Stroke(cr, 7);
    cairo_append_path(cr, box);
    cairo_path_destroy(box);
  } else if (name == "icon_tab_theme") {
    // A cherry pair.
    Draw::Circle(cr, C - 16, C + 14, 18);
    Draw::Circle(cr, C + 18, C + 18, 18);
    cairo_path_t* cherries = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, C - 14, C - 2);
    cairo_curve_to(cr, C - 8, C - 20, C, C - 30, C + 10, C - 36);
    cairo_move_to(cr, C + 18, C + 2);
    // Both stems end at the same point, C + 10, C - 36, which is also where the leaf starts.
    cairo_curve_to(cr, C + 16, C - 16, C + 12, C - 28, C + 10, C - 36);
    Stroke(cr, 6);
    cairo_append_path(cr, cherries);
    cairo_path_destroy(cherries);
    // Added after the stems are stroked, so it is filled together with the cherries and gets no
    // outline.
    Draw::Leaf(cr, C + 10, C - 36, C + 36, C - 30, 14);
  } else if (name == "icon_tab_bg") {
    // A framed landscape.
    Draw::RoundRect(cr, C - 38, C - 30, 76, 60, 10);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, C - 30, C + 22);
    cairo_line_to(cr, C - 8, C - 4);
    cairo_line_to(cr, C + 6, C + 10);
    cairo_line_to(cr, C + 14, C + 2);
    cairo_line_to(cr, C + 30, C + 22);
    cairo_close_path(cr);
    Draw::Circle(cr, C + 16, C - 14, 7);
    // Hills and sun are cut out of the frame by the even-odd rule. They mustn't overlap, since a
    // doubly enclosed area would turn solid again.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  } else {
    // Tells Paint to fall back to Badge; nothing has been drawn by this point.
    return false;
  }
  cairo_fill(cr);
  // Undoes the even-odd choice of some branches, so later drawing on the same context gets the
  // default rule.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  return true;
}

// Draws the icons that bring their own colours, layer over layer from back to front. An unknown
// name draws nothing and raises no error.
void IconPainter::Badge(cairo_t* cr, const std::string& name) {
  cairo_new_path(cr);
  if (name == "icon_off") {
    // A red slash with a white edge, laid over a switch's icon while it is off.
    cairo_move_to(cr, C - 36, C - 36);
    cairo_line_to(cr, C + 36, C + 36);
    Draw::StrokeKeep(cr, Color(1, 1, 1), 20);
    // The same line again, narrower: 12 over 20 leaves 4 units of white on each side.
    Draw::StrokeKeep(cr, Color::Hex(0xe8303a), 12);
  } else if (name == "icon_lock") {
    const Color gold = Color::Hex(0xffc23a);
    // From pi to 2 pi with y downwards is the upper half, so this is the arch of the shackle. The
    // legs run down to C + 2, where the body, painted later from C - 2, hides their ends.
    cairo_arc(cr, C, C - 8, 20, kPi, 2 * kPi);
    cairo_line_to(cr, C + 20, C + 2);
    cairo_move_to(cr, C - 20, C + 2);
    cairo_line_to(cr, C - 20, C - 8);
    Draw::StrokeKeep(cr, Color::Hex(0x6a6a7a), 14);
    Draw::StrokeKeep(cr, Color::Hex(0xc8c8d8), 8);
    cairo_new_path(cr);
    Draw::RoundRect(cr, C - 32, C - 2, 64, 46, 12);
    Draw::FillLinear(cr, 0, C - 2, 0, C + 44, gold.Lighter(0.3), gold.Darker(0.25));
    Draw::StrokeKeep(cr, gold.Darker(0.55), 5);
    cairo_new_path(cr);
    Draw::Circle(cr, C, C + 16, 7);
    cairo_move_to(cr, C, C + 18);
    cairo_line_to(cr, C, C + 32);
    // The slot is a bare line with no area, so only the stroke shows it; the fill after it closes
    // the round part of the keyhole.
    Draw::StrokeKeep(cr, Color::Hex(0x6a4a10), 6);
    Draw::FillKeep(cr, Color::Hex(0x6a4a10));
  } else if (name == "icon_gift") {
    const Color red = Color::Hex(0xff4f6a), gold = Color::Hex(0xffd23a);
    Draw::RoundRect(cr, C - 34, C - 6, 68, 44, 8);
    Draw::FillBall(cr, C, C + 16, 40, red, 0.3, 0.3);
    Draw::StrokeKeep(cr, red.Darker(0.5), 5);
    cairo_new_path(cr);
    Draw::RoundRect(cr, C - 40, C - 22, 80, 20, 6);
    Draw::FillBall(cr, C, C - 12, 40, red.Lighter(0.1), 0.3, 0.3);
    Draw::StrokeKeep(cr, red.Darker(0.5), 5);
    cairo_new_path(cr);
    // 60 tall from the lid's top, so one strip crosses both lid and box, down to C + 38. It has to
    // follow both.
    cairo_rectangle(cr, C - 7, C - 22, 14, 60);
    Draw::FillKeep(cr, gold);
    cairo_new_path(cr);
    // Mirrors the bow: s flips both the offset and the tilt of the loop.
    for (int s = -1; s <= 1; s += 2) {
      Draw::Ellipse(cr, C + s * 14, C - 32, 15, 9, s * 0.5);
      Draw::FillKeep(cr, gold);
      Draw::StrokeKeep(cr, gold.Darker(0.5), 4);
      cairo_new_path(cr);
    }
  } else if (name == "icon_ad") {
    // The rewarded-video mark: a clapper-like badge with a play sign.
    const Color orange = Color::Hex(0xff8a1f);
    Draw::RoundRect(cr, C - 38, C - 28, 76, 56, 14);
    Draw::FillBall(cr, C, C, 40, orange, 0.35, 0.3);
    Draw::StrokeKeep(cr, Color(1, 1, 1), 6);
    cairo_new_path(cr);
    cairo_move_to(cr, C - 10, C - 16);
    cairo_line_to(cr, C + 18, C);
    cairo_line_to(cr, C - 10, C + 16);
    cairo_close_path(cr);
    Draw::FillKeep(cr, Color(1, 1, 1));
  } else if (name == "icon_inuse") {
    const Color green = Color::Hex(0x3cc46a);
    Draw::Circle(cr, C, C, 40);
    Draw::FillBall(cr, C, C, 40, green, 0.4, 0.3);
    Draw::StrokeKeep(cr, Color(1, 1, 1), 6);
    cairo_new_path(cr);
    cairo_move_to(cr, C - 20, C + 2);
    cairo_line_to(cr, C - 6, C + 16);
    cairo_line_to(cr, C + 22, C - 14);
    Draw::StrokeKeep(cr, Color(1, 1, 1), 11);
  } else if (name == "icon_trophy") {
    const Color gold = Color::Hex(0xffc23a);
    // The handles are full rings; the bowl is painted over their inner parts, so only the outer
    // curves remain.
    for (int s = -1; s <= 1; s += 2) {
      cairo_new_path(cr);
      cairo_arc(cr, C + s * 26, C - 14, 13, 0, 2 * kPi);
      Draw::StrokeKeep(cr, gold.Darker(0.4), 9);
      Draw::StrokeKeep(cr, gold, 5);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, C - 28, C - 32);
    cairo_line_to(cr, C + 28, C - 32);
    cairo_curve_to(cr, C + 28, C + 2, C + 14, C + 12, C, C + 12);
    cairo_curve_to(cr, C - 14, C + 12, C - 28, C + 2, C - 28, C - 32);
    cairo_close_path(cr);
    Draw::FillBall(cr, C, C - 12, 30, gold, 0.45, 0.35);
    Draw::StrokeKeep(cr, gold.Darker(0.55), 4);
    cairo_new_path(cr);
    // Starts 2 units above the bowl's lowest point so that no gap shows between them. Stem and
    // foot share one path and so one colour.
    cairo_rectangle(cr, C - 6, C + 10, 12, 14);
    Draw::RoundRect(cr, C - 22, C + 24, 44, 12, 4);
    Draw::FillKeep(cr, gold.Darker(0.15));
    Draw::StrokeKeep(cr, gold.Darker(0.55), 4);
  } else if (name == "icon_star") {
    const Color gold = Color::Hex(0xffd23a);
    Draw::SoftStar(cr, C, C + 3, 42, 20, 5);
    Draw::FillBall(cr, C, C, 42, gold, 0.5, 0.3);
    Draw::StrokeKeep(cr, gold.Darker(0.5), 5);
  }
  cairo_new_path(cr);
}

// Returns a square canvas of the rounded side. Only the design-space drawing is scaled by the
// context; shadow offset and blur are in pixels and are multiplied by scale by hand.
Canvas IconPainter::Paint(const std::string& name, double scale) {
  const int side = static_cast<int>(std::lround(kSize * scale));
  Canvas canvas(side, side);
  Canvas glyph(side, side);
  cairo_scale(glyph.Cr(), scale, scale);
  // Has to be set before Glyph, which never picks a colour itself.
  Draw::Source(glyph.Cr(), Color(1, 1, 1));
  if (Glyph(glyph.Cr(), name)) {
    // A soft shadow of the white glyph under it.
    Canvas shadow(side, side);
    Draw::Source(shadow.Cr(), Color(0.1, 0.05, 0.2, 0.45));
    cairo_surface_flush(glyph.Surface());
    // Uses the glyph's coverage as a stencil for the shadow colour, shifted 4 design units down.
    // The white itself isn't copied.
    cairo_mask_surface(shadow.Cr(), glyph.Surface(), 0, 4 * scale);
    Blur::Apply(shadow, 3 * scale);
    // The shadow goes down first so that the glyph covers it.
    canvas.Blit(shadow, 0, 0);
    canvas.Blit(glyph, 0, 0);
    return canvas;
  }
  // Reached only when Glyph didn't know the name, so the canvas hasn't been drawn on yet.
  cairo_scale(canvas.Cr(), scale, scale);
  Badge(canvas.Cr(), name);
  return canvas;
}

}  // namespace ContentGen
