/*
 * Paints one slime per fruit number in body units around the origin, with y growing downwards.
 * Paint lays down the jelly gradient, adds bubbles under a clip, then draws gloss, outline and
 * face on top, and finishes fruit 11 with a crown. The drawing helpers leave the current path in
 * place, so a shape can be filled and then stroked, and cairo_new_path has to separate it from the
 * next one.
 */
#include "tools/contentgen/SlimeStyle.h"

#include <cmath>

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/FacePainter.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

namespace {
constexpr double kPi = 3.14159265358979323846;
using Eyes = FacePainter::Eyes;
using Mouth = FacePainter::Mouth;
// Indexed by fruit - 1, in step with kEyes and kMouths below; a reordering has to touch all three
// tables.
const Color kKeys[11] = {
    Color::Hex(0x5cc8ff), Color::Hex(0x5fe0a0), Color::Hex(0xffe45c), Color::Hex(0xffa64d),
    Color::Hex(0xff5c6c), Color::Hex(0xff8ad8), Color::Hex(0xa878ff), Color::Hex(0x2fc4c0),
    Color::Hex(0xb4e84a), Color::Hex(0x5a6cf0), Color::Hex(0xffc83a),
};
const Eyes kEyes[11] = {Eyes::Dot,    Eyes::Happy, Eyes::Shiny, Eyes::Wink, Eyes::Dot,  Eyes::Shiny,
                        Eyes::Sleepy, Eyes::Happy, Eyes::Shiny, Eyes::Dot,  Eyes::Shiny};
const Mouth kMouths[11] = {Mouth::Smile, Mouth::Open,  Mouth::Small, Mouth::Smile, Mouth::Open, Mouth::Cat,
                           Mouth::Small, Mouth::Smile, Mouth::Open,  Mouth::Cat,   Mouth::Open};
}  // namespace

// Wraps round, so fruit 12 gets the colour of fruit 1. The number must be at least 1, since 0
// would give index -1.
Color SlimeStyle::Key(int fruit) const { return kKeys[(fruit - 1) % 11]; }

// Unlike Key, the face tables are read without wrapping, so fruit must lie in 1 to 11.
void SlimeStyle::Paint(cairo_t* cr, int fruit, double px) const {
  const Color c = Key(fruit);
  const double R = BodyRadius(px);
  // Jelly: darker at the top, glowing from within at the bottom.
  cairo_new_path(cr);
  Draw::Circle(cr, 0, 0, R);
  // The inner circle sits low and the outer one nearly central, which pushes the glow down. With R
  // = 1 the top edge falls at about 0.97 of the gradient, almost the deep colour, and the bottom
  // edge at about 0.67, just past the middle one.
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0.45, 0.05, 0, 0.1, R * 1.15);
  const Color glow = c.Lighter(0.55), mid = c, deep = c.Darker(0.3);
  cairo_pattern_add_color_stop_rgba(p, 0, glow.r, glow.g, glow.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.55, mid.r, mid.g, mid.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, deep.r, deep.g, deep.b, 1);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so ours can be dropped here.
  cairo_pattern_destroy(p);
  ClipBody(cr, px);
  // Bubbles inside the jelly.
  Rng rng(static_cast<uint64_t>(fruit) * 71);
  for (int i = 0; i < 6; ++i) {
    const double a = rng.Range(0, 2 * kPi), d = rng.Range(0.45, 0.8);
    const double x = d * std::cos(a), y = d * std::sin(a), r = rng.Range(0.035, 0.08);
    // Keeps the upper middle free of bubbles. The radius is drawn before this test, so a skipped
    // bubble uses up as many random numbers as a painted one.
    if (y < -0.3 && std::fabs(x) < 0.6) continue;
    Draw::Circle(cr, x, y, r);
    Draw::FillKeep(cr, c.Lighter(0.5).WithAlpha(0.55));
    Draw::StrokeKeep(cr, Color(1, 1, 1, 0.5), std::fmax(px, r * 0.15));
    cairo_new_path(cr);
    Draw::Circle(cr, x - r * 0.35, y - r * 0.35, r * 0.25);
    Draw::FillKeep(cr, Color(1, 1, 1, 0.85));
    cairo_new_path(cr);
  }
  // Ends the clip set up by ClipBody, so the outline and crown below are not cut at the body's
  // edge.
  cairo_restore(cr);
  // Two highlights make it wet: the big gloss and a crescent along the lower edge.
  cairo_new_path(cr);
  Draw::Gloss(cr, 0, 0, R, 0.9, 1.3);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, R * 0.86, kPi * 0.2, kPi * 0.55);
  Draw::StrokeKeep(cr, Color(1, 1, 1, 0.45), std::fmax(1.5 * px, 0.05));
  cairo_new_path(cr);
  Draw::Circle(cr, 0, 0, R);
  Draw::StrokeKeep(cr, OutlineColor(c), OutlineWidth(px));
  cairo_new_path(cr);
  // The king's face moves down by 0.1 to make room for the crown, whose base is at -0.45; blush
  // and mouth follow because they are placed relative to faceY.
  const double faceY = fruit == 11 ? 0.12 : 0.02;
  FacePainter::DrawEyes(cr, px, kEyes[fruit - 1], faceY, 0.56, 0.24, Color::Hex(0x22142a));
  FacePainter::DrawBlush(cr, faceY + 0.22, 0.95, 0.14);
  FacePainter::DrawMouth(cr, px, kMouths[fruit - 1], faceY + 0.24, 0.26, Color::Hex(0x22142a));
  if (fruit == 11) {
    // The king's crown.
    const Color gold = Color::Hex(0xffd84a);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.36, -0.45);
    cairo_line_to(cr, -0.42, -0.82);
    cairo_line_to(cr, -0.2, -0.64);
    cairo_line_to(cr, 0, -0.9);
    cairo_line_to(cr, 0.2, -0.64);
    cairo_line_to(cr, 0.42, -0.82);
    cairo_line_to(cr, 0.36, -0.45);
    cairo_close_path(cr);
    Draw::FillBall(cr, 0, -0.62, 0.45, gold, 0.45, 0.35);
    Draw::StrokeKeep(cr, Color::Hex(0x9a5a06), OutlineWidth(px) * 0.8);
    cairo_new_path(cr);
    const double gems[3][2] = {{-0.2, -0.54}, {0, -0.56}, {0.2, -0.54}};
    const Color gemColors[3] = {Color::Hex(0x3f8cff), Color::Hex(0xff3b57), Color::Hex(0x3cc46a)};
    for (int i = 0; i < 3; ++i) {
      Draw::Circle(cr, gems[i][0], gems[i][1], 0.055);
      Draw::FillBall(cr, gems[i][0], gems[i][1], 0.055, gemColors[i], 0.5, 0.3);
      cairo_new_path(cr);
    }
    for (const double x : {-0.42, 0.0, 0.42}) {
      Draw::Circle(cr, x, x == 0.0 ? -0.9 : -0.82, 0.045);
      Draw::FillBall(cr, x, -0.85, 0.045, gold.Lighter(0.3), 0.4, 0.3);
      Draw::StrokeKeep(cr, Color::Hex(0x9a5a06), OutlineWidth(px) * 0.5);
      cairo_new_path(cr);
    }
  }
}

}  // namespace ContentGen
