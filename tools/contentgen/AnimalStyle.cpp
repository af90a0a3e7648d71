/*
 * Draws eleven animal faces with cairo, one per fruit number, around the origin with y growing
 * downwards. Key gives the base colour and Paint picks the case. Chick, piglet, frog, penguin and
 * owl start from Ball and Finish; cat, bunny, bear, koala and panda set a smaller, lowered head
 * over their ears with Head and HeadFinish; the lion builds its own mane. Later shapes cover
 * earlier ones, so the order of calls is the layering. The steps share the current path of one
 * cairo context, so they clear it with cairo_new_path between shapes.
 */
#include "tools/contentgen/AnimalStyle.h"

#include <cmath>

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/FacePainter.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

namespace {
constexpr double kPi = 3.14159265358979323846;
using Eyes = FacePainter::Eyes;
using Mouth = FacePainter::Mouth;
const Color kInk = Color::Hex(0x2a1a22);

// Centre of an ear of radius r at `degrees` from straight up, touching the inside of the frame.
double EarX(double degrees, double r) { return (0.925 - r) * std::sin(degrees * kPi / 180); }
double EarY(double degrees, double r) { return -(0.925 - r) * std::cos(degrees * kPi / 180); }
const Color kPinkInner = Color::Hex(0xffb3c6);
// Indexed by fruit number minus one, so the order must match the cases in Paint, where the panda
// is the default case.
const Color kKeys[11] = {
    Color::Hex(0xffd43b),  // chick
    Color::Hex(0xffa8c0),  // piglet
    Color::Hex(0x6cc24a),  // frog
    Color::Hex(0xff9a3c),  // cat
    Color::Hex(0xf3eefa),  // bunny
    Color::Hex(0xa8693e),  // bear
    Color::Hex(0x33466e),  // penguin
    Color::Hex(0x9aa3b5),  // koala
    Color::Hex(0x8d6ccf),  // owl
    Color::Hex(0xe07b28),  // lion
    Color::Hex(0xfbfbf8),  // panda
};
}  // namespace

// Fruit numbers must start at 1: fruit 1 reads index 0 and fruit 11 reads index 10.
Color AnimalStyle::Key(int fruit) const { return kKeys[(fruit - 1) % 11]; }

// Fills the head only; rim light, gloss and outline wait for HeadFinish. The split lets a caller
// paint markings in between, as the cat does with its stripes and the panda with its eye patches,
// so that the finish lies over them.
void AnimalStyle::Head(cairo_t* cr, double px, double cy, double r, const Color& c) {
  cairo_new_path(cr);
  Draw::Circle(cr, 0, cy, r);
  Draw::FillBall(cr, 0, cy, r, c, 0.4, 0.32);
  cairo_new_path(cr);
  (void)px;
}

// Needs the same cy and r as the Head call before it, or the outline misses the filled circle.
// Here c tints only the rim light and the outline, so a pale animal can pass another colour than
// it gave Head.
void AnimalStyle::HeadFinish(cairo_t* cr, double px, double cy, double r, const Color& c) {
  cairo_new_path(cr);
  Draw::Circle(cr, 0, cy, r);
  Draw::RimLight(cr, 0, cy, r, c.Lighter(0.6), 0.25);
  cairo_new_path(cr);
  Draw::Gloss(cr, 0, cy, r, 0.45, 0.7);
  cairo_new_path(cr);
  Draw::Circle(cr, 0, cy, r);
  Draw::StrokeKeep(cr, OutlineColor(c), OutlineWidth(px));
  cairo_new_path(cr);
}

void AnimalStyle::RoundEar(cairo_t* cr, double px, double x, double y, double r, const Color& c, const Color& inner) {
  cairo_new_path(cr);
  Draw::Circle(cr, x, y, r);
  Draw::FillBall(cr, x, y, r, c, 0.35, 0.3);
  Draw::StrokeKeep(cr, OutlineColor(c), OutlineWidth(px));
  cairo_new_path(cr);
  // The inner circle is shifted right and down by the same amount on both ears; at r 0.26 its
  // radius is 0.143 and the shift about (0.013, 0.021).
  Draw::Circle(cr, x + r * 0.05, y + r * 0.08, r * 0.55);
  Draw::FillKeep(cr, inner);
  cairo_new_path(cr);
}

void AnimalStyle::PointedEar(cairo_t* cr, double px, double x, double y, double size, double tilt, const Color& c,
                             const Color& inner) {
  // Layer 0 is the whole ear, layer 1 the inner part at 0.55 of the size. For size 0.4 the inner
  // part is 0.22 and sits 0.072 lower. The shift is applied outside the rotation, so it goes
  // straight down whatever the tilt.
  for (int layer = 0; layer < 2; ++layer) {
    const double s = layer == 0 ? size : size * 0.55;
    cairo_save(cr);
    cairo_translate(cr, x, y + (layer == 0 ? 0 : size * 0.18));
    cairo_rotate(cr, tilt);
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.6, s * 0.35);
    cairo_curve_to(cr, -s * 0.45, -s * 0.2, -s * 0.15, -s * 0.75, 0, -s * 0.8);
    cairo_curve_to(cr, s * 0.15, -s * 0.75, s * 0.45, -s * 0.2, s * 0.6, s * 0.35);
    cairo_close_path(cr);
    // Cairo stores path points already transformed, so the tilted shape survives the restore. The
    // fill and stroke below then work in the caller's coordinates, which is why FillBall is given
    // x and y again.
    cairo_restore(cr);
    if (layer == 0) {
      Draw::FillBall(cr, x, y, size * 0.6, c, 0.35, 0.3);
      Draw::StrokeKeep(cr, OutlineColor(c), OutlineWidth(px));
    } else {
      Draw::FillKeep(cr, inner);
    }
    cairo_new_path(cr);
  }
}

void AnimalStyle::Snout(cairo_t* cr, double px, double y, double rx, double ry, const Color& c, const Color& nose) {
  cairo_new_path(cr);
  Draw::Ellipse(cr, 0, y, rx, ry);
  Draw::FillBall(cr, 0, y, std::fmax(rx, ry), c, 0.35, 0.2);
  Draw::StrokeKeep(cr, OutlineColor(c).WithAlpha(0.6), OutlineWidth(px) * 0.6);
  cairo_new_path(cr);
  // Nose: a soft rounded triangle.
  const double n = rx * 0.42;
  cairo_move_to(cr, -n, y - ry * 0.45);
  cairo_curve_to(cr, -n * 0.4, y - ry * 0.6, n * 0.4, y - ry * 0.6, n, y - ry * 0.45);
  cairo_curve_to(cr, n * 0.8, y - ry * 0.05, n * 0.2, y + ry * 0.05, 0, y + ry * 0.05);
  cairo_curve_to(cr, -n * 0.2, y + ry * 0.05, -n * 0.8, y - ry * 0.05, -n, y - ry * 0.45);
  cairo_close_path(cr);
  Draw::FillBall(cr, 0, y - ry * 0.3, n, nose, 0.45, 0.3);
  cairo_new_path(cr);
  Draw::Ellipse(cr, -n * 0.3, y - ry * 0.42, n * 0.28, n * 0.14);
  Draw::FillKeep(cr, Color(1, 1, 1, 0.6));
  cairo_new_path(cr);
  // Starts exactly at the nose's lowest point, y + 0.05 ry, so the two join without a gap.
  cairo_move_to(cr, 0, y + ry * 0.05);
  cairo_line_to(cr, 0, y + ry * 0.35);
  // The width follows rx but never drops below 1.6 px, which keeps the line from fading out in
  // small drawings. With rx 0.3 it is 0.021, and the floor takes over once px passes about 0.013.
  Draw::StrokeKeep(cr, kInk, std::fmax(1.6 * px, rx * 0.07));
  cairo_new_path(cr);
}

void AnimalStyle::Paint(cairo_t* cr, int fruit, double px) const {
  const Color c = Key(fruit);
  const double R = BodyRadius(px);
  switch (fruit) {
    case 1: {  // Chick with a tuft.
      Ball(cr, px, c, 0.5, 0.35);
      Finish(cr, px, c, 0.55, 0.3);
      cairo_new_path(cr);
      // Three strands in one path: they start close together at x -0.08, 0 and 0.08 and end spread
      // out at -0.11, 0.09 and 0.29.
      for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, i * 0.08, -0.7);
        cairo_curve_to(cr, i * 0.12, -0.8, i * 0.18 + 0.04, -0.84, i * 0.2 + 0.09, -0.82);
      }
      // The same path is stroked twice: first wide and dark, then 0.09 wide in the body colour.
      // What stays visible of the first stroke is an outline of half OutlineWidth on each side.
      Draw::StrokeKeep(cr, OutlineColor(c), 0.09 + OutlineWidth(px));
      Draw::StrokeKeep(cr, c.Lighter(0.1), 0.09);
      cairo_new_path(cr);
      FacePainter::DrawEyes(cr, px, Eyes::Shiny, -0.08, 0.62, 0.26, kInk);
      FacePainter::DrawBlush(cr, 0.2, 1.0, 0.16);
      FacePainter::DrawMouth(cr, px, Mouth::Beak, 0.2, 0.34, kInk);
      return;
    }
    case 2: {  // Piglet.
      Ball(cr, px, c, 0.45, 0.3);
      Finish(cr, px, c, 0.55, 0.3);
      // Opposite tilts lean the two tips outwards. The ears come after Finish, so they lie in
      // front of the body and its outline.
      PointedEar(cr, px, -0.44, -0.58, 0.32, -0.6, c, Color::Hex(0xff8aa8));
      PointedEar(cr, px, 0.44, -0.58, 0.32, 0.6, c, Color::Hex(0xff8aa8));
      FacePainter::DrawEyes(cr, px, Eyes::Dot, -0.18, 0.7, 0.2, kInk);
      FacePainter::DrawBlush(cr, 0.18, 1.1, 0.16);
      cairo_new_path(cr);
      Draw::Ellipse(cr, 0, 0.22, 0.3, 0.2);
      Draw::FillBall(cr, 0, 0.22, 0.3, Color::Hex(0xff8fb0), 0.35, 0.3);
      Draw::StrokeKeep(cr, OutlineColor(c), OutlineWidth(px) * 0.7);
      cairo_new_path(cr);
      Draw::Ellipse(cr, -0.1, 0.22, 0.05, 0.08);
      Draw::Ellipse(cr, 0.1, 0.22, 0.05, 0.08);
      Draw::FillKeep(cr, Color::Hex(0xa8405a));
      cairo_new_path(cr);
      FacePainter::DrawMouth(cr, px, Mouth::Small, 0.56, 0.3, kInk);
      return;
    }
    case 3: {  // Frog with eyes on top.
      Ball(cr, px, c, 0.45, 0.35);
      // The belly reaches down to y 0.95, and the clip cuts it at the body's edge. The
      // cairo_restore below ends the clip before Finish, which has to draw its outline unclipped.
      ClipBody(cr, px);
      Draw::Ellipse(cr, 0, 0.55, 0.7, 0.4);
      Draw::FillKeep(cr, Color::Hex(0xd8f2a6).WithAlpha(0.6));
      cairo_new_path(cr);
      cairo_restore(cr);
      Finish(cr, px, c, 0.5, 0.3);
      for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        Draw::Circle(cr, s * 0.4, -0.5, 0.28);
        Draw::FillBall(cr, s * 0.4, -0.5, 0.28, c, 0.4, 0.3);
        Draw::StrokeKeep(cr, OutlineColor(c), OutlineWidth(px));
        cairo_new_path(cr);
        Draw::Circle(cr, s * 0.4, -0.5, 0.19);
        Draw::FillKeep(cr, Color(1, 1, 1));
        cairo_new_path(cr);
      }
      // The 0.8 matches the distance between the eye whites at x -0.4 and 0.4; move them together.
      FacePainter::DrawEyes(cr, px, Eyes::Shiny, -0.48, 0.8, 0.23, kInk);
      FacePainter::DrawBlush(cr, 0.05, 1.2, 0.15);
      cairo_new_path(cr);
      // With y downwards, angles from 45 to 135 degrees run along the bottom of the circle, which
      // makes a smile: its ends are at about (0.354, 0.234) and (-0.354, 0.234), its lowest point
      // at y 0.38.
      cairo_arc(cr, 0, -0.12, 0.5, kPi * 0.25, kPi * 0.75);
      Draw::StrokeKeep(cr, kInk, std::fmax(2 * px, 0.05));
      cairo_new_path(cr);
      return;
    }
    case 4: {  // Cat.
      // A smaller circle moved down leaves room for the ears above. If R were 0.9, the head would
      // reach from y -0.81 to 0.9. The ears are painted first so that the head hides their bases.
      const double cy = 0.045, hr = R * 0.95;
      PointedEar(cr, px, -0.4, -0.46, 0.4, -0.35, c, kPinkInner);
      PointedEar(cr, px, 0.4, -0.46, 0.4, 0.35, c, kPinkInner);
      Head(cr, px, cy, hr, c);
      cairo_save(cr);
      Draw::Circle(cr, 0, cy, hr);
      cairo_clip(cr);
      cairo_new_path(cr);
      // The forehead stripes start at y -0.85 and the clip trims them to the head. The middle one
      // runs down to -0.58, the outer two stop earlier at -0.5.
      for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, i * 0.16, -0.85);
        cairo_line_to(cr, i * 0.12, -0.58 + std::abs(i) * 0.08);
      }
      Draw::StrokeKeep(cr, c.Darker(0.35), 0.07);
      cairo_new_path(cr);
      Draw::Ellipse(cr, 0, 0.42, 0.42, 0.3);
      Draw::FillKeep(cr, Color::Hex(0xfff1e0));
      cairo_new_path(cr);
      cairo_restore(cr);
      // Must follow the restore: half of the outline's width lies outside the head circle and the
      // clip would cut it away.
      HeadFinish(cr, px, cy, hr, c);
      FacePainter::DrawEyes(cr, px, Eyes::Shiny, -0.02, 0.66, 0.28, kInk);
      FacePainter::DrawBlush(cr, 0.24, 1.12, 0.14);
      cairo_new_path(cr);
      Draw::Heart(cr, 0, 0.25, 0.16);
      Draw::FillKeep(cr, Color::Hex(0xff7a9a));
      cairo_new_path(cr);
      FacePainter::DrawMouth(cr, px, Mouth::Cat, 0.33, 0.22, kInk);
      for (int s = -1; s <= 1; s += 2) {
        // Two whiskers a side: the upper one rises outwards from y 0.3 to 0.24, the lower one
        // drops from 0.4 to 0.42.
        for (int k = 0; k < 2; ++k) {
          cairo_move_to(cr, s * 0.5, 0.3 + k * 0.1);
          cairo_line_to(cr, s * 0.82, 0.24 + k * 0.18);
        }
      }
      Draw::StrokeKeep(cr, kInk.WithAlpha(0.7), std::fmax(1.2 * px, 0.02));
      cairo_new_path(cr);
      return;
    }
    case 5: {  // Bunny.
      const double cy = 0.06, hr = R * 0.93;
      for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        Draw::Ellipse(cr, s * 0.28, -0.56, 0.15, 0.33, s * 0.25);
        Draw::FillBall(cr, s * 0.28, -0.56, 0.33, c, 0.3, 0.25);
        // The outline colour comes from a lilac instead of the near-white key. HeadFinish below
        // gets the same lilac, so ears and head have matching outlines.
        Draw::StrokeKeep(cr, OutlineColor(Color::Hex(0xc9b8e0)), OutlineWidth(px));
        cairo_new_path(cr);
        Draw::Ellipse(cr, s * 0.28, -0.55, 0.07, 0.24, s * 0.25);
        Draw::FillKeep(cr, kPinkInner);
        cairo_new_path(cr);
      }
      Head(cr, px, cy, hr, c);
      HeadFinish(cr, px, cy, hr, Color::Hex(0xc9b8e0));
      FacePainter::DrawEyes(cr, px, Eyes::Dot, 0.06, 0.62, 0.24, kInk);
      FacePainter::DrawBlush(cr, 0.32, 1.0, 0.15);
      cairo_new_path(cr);
      Draw::Ellipse(cr, 0, 0.3, 0.07, 0.05);
      Draw::FillKeep(cr, Color::Hex(0xff7a9a));
      cairo_new_path(cr);
      FacePainter::DrawMouth(cr, px, Mouth::Cat, 0.38, 0.18, kInk);
      return;
    }
    case 6: {  // Bear.
      const double cy = 0.045, hr = R * 0.95;
      RoundEar(cr, px, EarX(-42, 0.26), EarY(-42, 0.26), 0.26, c, Color::Hex(0xe0b080));
      RoundEar(cr, px, EarX(42, 0.26), EarY(42, 0.26), 0.26, c, Color::Hex(0xe0b080));
      Head(cr, px, cy, hr, c);
      HeadFinish(cr, px, cy, hr, c);
      FacePainter::DrawEyes(cr, px, Eyes::Dot, -0.05, 0.62, 0.22, kInk);
      FacePainter::DrawBlush(cr, 0.25, 1.15, 0.15);
      // The line under the nose drawn by Snout serves as the mouth, so there is no DrawMouth call.
      Snout(cr, px, 0.32, 0.3, 0.23, Color::Hex(0xf0cfa0), Color::Hex(0x3a2418));
      return;
    }
    case 7: {  // Penguin.
      Ball(cr, px, c, 0.35, 0.35);
      ClipBody(cr, px);
      const Color white = Color::Hex(0xfbfbff);
      Draw::Circle(cr, -0.3, 0.08, 0.5);
      Draw::Circle(cr, 0.3, 0.08, 0.5);
      Draw::Ellipse(cr, 0, 0.6, 0.62, 0.45);
      // The two circles and the ellipse form one path and overlap; the circles share the strip
      // from x -0.2 to 0.2. An even-odd fill would leave such doubly covered areas unpainted.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      Draw::FillBall(cr, 0, 0.25, 0.8, white, 0.2, 0.15);
      cairo_new_path(cr);
      cairo_restore(cr);
      Finish(cr, px, c, 0.55, 0.3);
      FacePainter::DrawEyes(cr, px, Eyes::Shiny, 0.0, 0.54, 0.24, kInk);
      FacePainter::DrawBlush(cr, 0.26, 0.9, 0.13);
      FacePainter::DrawMouth(cr, px, Mouth::Beak, 0.24, 0.34, kInk);
      return;
    }
    case 8: {  // Koala with fluffy ears.
      const double cy = 0.055, hr = R * 0.94;
      for (int s = -1; s <= 1; s += 2) {
        // At 55 degrees the ears sit lower and further out than the bear's: the centres are at
        // about x 0.479 to each side and y -0.336.
        const double ex = EarX(s * 55, 0.34), ey = EarY(s * 55, 0.34);
        cairo_new_path(cr);
        Draw::SoftStar(cr, ex, ey, 0.34, 0.27, 9, s * 0.3);
        Draw::FillBall(cr, ex, ey, 0.34, c, 0.35, 0.3);
        Draw::StrokeKeep(cr, OutlineColor(c), OutlineWidth(px));
        cairo_new_path(cr);
        Draw::SoftStar(cr, ex + s * 0.02, ey + 0.02, 0.2, 0.16, 7, s * 0.5);
        Draw::FillKeep(cr, Color::Hex(0xf4f0f6));
        cairo_new_path(cr);
      }
      Head(cr, px, cy, hr, c);
      HeadFinish(cr, px, cy, hr, c);
      FacePainter::DrawEyes(cr, px, Eyes::Dot, 0.02, 0.62, 0.2, kInk);
      FacePainter::DrawBlush(cr, 0.3, 1.05, 0.14);
      cairo_new_path(cr);
      Draw::Ellipse(cr, 0, 0.22, 0.16, 0.22);
      Draw::FillBall(cr, 0, 0.22, 0.22, Color::Hex(0x3a3340), 0.4, 0.3);
      cairo_new_path(cr);
      Draw::Ellipse(cr, -0.05, 0.12, 0.05, 0.03);
      Draw::FillKeep(cr, Color(1, 1, 1, 0.6));
      cairo_new_path(cr);
      FacePainter::DrawMouth(cr, px, Mouth::Small, 0.56, 0.26, kInk);
      return;
    }
    case 9: {  // Owl.
      Ball(cr, px, c, 0.4, 0.35);
      ClipBody(cr, px);
      // Chest feathers.
      for (int row = 0; row < 3; ++row) {
        for (int i = -2; i <= 2; ++i) {
          // Odd rows move by 0.1, half the spacing, so feathers fall between those of the row
          // above. Row 0 has x from -0.4 to 0.4 at y 0.45, row 1 from -0.3 to 0.5 at y 0.61.
          const double x = i * 0.2 + (row % 2) * 0.1, y = 0.45 + row * 0.16;
          // Without a fresh path cairo_arc would draw a straight line from the end of the previous
          // feather.
          cairo_new_path(cr);
          cairo_arc(cr, x, y, 0.09, 0.1 * kPi, 0.9 * kPi);
          Draw::StrokeKeep(cr, c.Lighter(0.45), 0.035);
        }
      }
      cairo_new_path(cr);
      cairo_restore(cr);
      Finish(cr, px, c, 0.5, 0.3);
      PointedEar(cr, px, -0.38, -0.6, 0.26, -0.45, c, c.Darker(0.25));
      PointedEar(cr, px, 0.38, -0.6, 0.26, 0.45, c, c.Darker(0.25));
      for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        // Discs of radius 0.3 centred 0.32 from the middle leave a gap of 0.04 between them.
        Draw::Circle(cr, s * 0.32, -0.12, 0.3);
        Draw::FillBall(cr, s * 0.32, -0.12, 0.3, Color::Hex(0xfff3c4), 0.3, 0.2);
        Draw::StrokeKeep(cr, OutlineColor(c), OutlineWidth(px) * 0.8);
        cairo_new_path(cr);
        Draw::Circle(cr, s * 0.32, -0.12, 0.19);
        Draw::FillKeep(cr, Color::Hex(0xffc83a));
        cairo_new_path(cr);
      }
      FacePainter::DrawEyes(cr, px, Eyes::Shiny, -0.12, 0.64, 0.26, kInk);
      FacePainter::DrawMouth(cr, px, Mouth::Beak, 0.15, 0.28, kInk);
      return;
    }
    case 10: {  // Lion: the mane is the silhouette.
      const Color mane = Color::Hex(0xb8541a);
      cairo_new_path(cr);
      // The mane replaces the body, so this case calls neither Ball nor Finish and adds its own
      // outline here and its own gloss at the end. The key colour appears only in the smaller star
      // inside.
      Draw::SoftStar(cr, 0, 0, R, R * 0.9, 16);
      Draw::FillBall(cr, 0, 0, R, mane, 0.35, 0.35);
      Draw::StrokeKeep(cr, OutlineColor(mane), OutlineWidth(px));
      cairo_new_path(cr);
      Draw::SoftStar(cr, 0, 0.02, R * 0.84, R * 0.74, 16, 0.2);
      Draw::FillKeep(cr, c);
      cairo_new_path(cr);
      const Color face = Color::Hex(0xffc45c);
      // The ear centres lie about 0.602 from the head's centre at (0, 0.05), practically on its
      // 0.6 edge, so the head painted next hides the inner half of each ear.
      RoundEar(cr, px, -0.4, -0.4, 0.16, face, Color::Hex(0xf08a3a));
      RoundEar(cr, px, 0.4, -0.4, 0.16, face, Color::Hex(0xf08a3a));
      Head(cr, px, 0.05, 0.6, face);
      HeadFinish(cr, px, 0.05, 0.6, face);
      FacePainter::DrawEyes(cr, px, Eyes::Shiny, -0.06, 0.48, 0.2, kInk);
      FacePainter::DrawBlush(cr, 0.2, 0.8, 0.11);
      Snout(cr, px, 0.28, 0.24, 0.17, Color::Hex(0xfff0d0), Color::Hex(0x5a2a18));
      // Comes last and uses the full radius R, so the shine spans mane and face together.
      Draw::Gloss(cr, 0, 0, R, 0.3, 0.0);
      return;
    }
    default: {  // Panda.
      const double cy = 0.045, hr = R * 0.95;
      const Color black = Color::Hex(0x2b2b33);
      RoundEar(cr, px, EarX(-42, 0.27), EarY(-42, 0.27), 0.27, black, Color::Hex(0x4a4a55));
      RoundEar(cr, px, EarX(42, 0.27), EarY(42, 0.27), 0.27, black, Color::Hex(0x4a4a55));
      Head(cr, px, cy, hr, c);
      // Patches go on between Head and HeadFinish, so the gloss and rim light run over them as
      // well.
      for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        Draw::Ellipse(cr, s * 0.33, 0.02, 0.2, 0.26, s * -0.6);
        Draw::FillBall(cr, s * 0.33, 0.02, 0.26, black, 0.3, 0.2);
        cairo_new_path(cr);
      }
      HeadFinish(cr, px, cy, hr, Color::Hex(0xb9b9c8));
      // Dark eyes would vanish on the black patches, so larger white ones (0.2) go underneath and
      // ink ones (0.14) on top, leaving a light ring.
      FacePainter::DrawEyes(cr, px, Eyes::Shiny, 0.0, 0.64, 0.2, Color::Hex(0xffffff));
      FacePainter::DrawEyes(cr, px, Eyes::Dot, 0.02, 0.64, 0.14, kInk);
      FacePainter::DrawBlush(cr, 0.3, 1.1, 0.14);
      cairo_new_path(cr);
      Draw::Ellipse(cr, 0, 0.26, 0.1, 0.07);
      Draw::FillBall(cr, 0, 0.26, 0.1, black, 0.4, 0.3);
      cairo_new_path(cr);
      FacePainter::DrawMouth(cr, px, Mouth::Cat, 0.36, 0.2, kInk);
      return;
    }
  }
}

}  // namespace ContentGen
