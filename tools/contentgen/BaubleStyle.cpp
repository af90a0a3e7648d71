/*
 * Paints eleven glass baubles in the same unit space, one pattern per fruit number. Paint lays a
 * glossy base in the key colour, clips to the body, runs the pattern's case, and then shades
 * everything with a core shadow. Only after the clip is lifted do Finish and the gold cap follow.
 * Band just adds an outline to the path, leaving the fill to its caller, while Snowflake and Cap
 * draw completely and clear the path.
 */
#include "tools/contentgen/BaubleStyle.h"

#include <cmath>

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

namespace {
constexpr double kPi = 3.14159265358979323846;
const Color kGold = Color::Hex(0xf5c242);
const Color kKeys[11] = {
    Color::Hex(0xe0263a),  // red, plain glass
    Color::Hex(0xf2b630),  // gold glitter
    Color::Hex(0x2fae5a),  // green, white stripes
    Color::Hex(0x2f7de1),  // blue, snowflake
    Color::Hex(0xc5ccd8),  // silver, stars
    Color::Hex(0x9b4fd8),  // purple, dots
    Color::Hex(0xff6fae),  // pink, zigzag
    Color::Hex(0x1fb5a8),  // teal, swirl
    Color::Hex(0xff8a1f),  // orange, jewelled band
    Color::Hex(0xf7f3ee),  // white, candy stripes
    Color::Hex(0x1d3478),  // midnight, gold stars
};
}  // namespace

// Wraps after eleven, whereas the switch in Paint does not: 12 would give the red of fruit 1
// without a pattern.
Color BaubleStyle::Key(int fruit) const { return kKeys[(fruit - 1) % 11]; }

// Traces the upper edge to the right and the lower one back, so the band is a single closed shape.
// Both edges hang lower in the middle, by about 0.09 against 0.04 higher at the ends, as if
// wrapped round the ball. The ends at 1.1 rely on the clip.
void BaubleStyle::Band(cairo_t* cr, double y0, double y1) {
  const double c = 0.14;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -1.1, y0 - c * 0.3);
  cairo_curve_to(cr, -0.5, y0 + c, 0.5, y0 + c, 1.1, y0 - c * 0.3);
  cairo_line_to(cr, 1.1, y1 - c * 0.3);
  cairo_curve_to(cr, 0.5, y1 + c, -0.5, y1 + c, -1.1, y1 - c * 0.3);
  cairo_close_path(cr);
}

void BaubleStyle::Snowflake(cairo_t* cr, double px, double x, double y, double r, const Color& c) {
  cairo_new_path(cr);
  for (int k = 0; k < 6; ++k) {
    const double a = k * kPi / 3;
    const double dx = std::cos(a), dy = std::sin(a);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + r * dx, y + r * dy);
    // Two pairs of twigs leave each arm at 45 and 70 percent of its length, 45 degrees to either
    // side.
    for (const double t : {0.45, 0.7}) {
      const double bx = x + r * t * dx, by = y + r * t * dy;
      for (int s = -1; s <= 1; s += 2) {
        const double ba = a + s * kPi / 4;
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + r * 0.28 * std::cos(ba), by + r * 0.28 * std::sin(ba));
      }
    }
  }
  // One stroke for the whole flake, so a translucent colour does not build up where lines cross.
  Draw::StrokeKeep(cr, c, std::fmax(1.5 * px, r * 0.11));
  cairo_new_path(cr);
}

void BaubleStyle::Cap(cairo_t* cr, double px) {
  cairo_new_path(cr);
  cairo_move_to(cr, -0.2, -0.74);
  cairo_line_to(cr, -0.17, -0.94);
  cairo_curve_to(cr, -0.08, -0.975, 0.08, -0.975, 0.17, -0.94);
  cairo_line_to(cr, 0.2, -0.74);
  cairo_curve_to(cr, 0.08, -0.7, -0.08, -0.7, -0.2, -0.74);
  cairo_close_path(cr);
  Draw::FillLinear(cr, -0.2, 0, 0.2, 0, kGold.Lighter(0.4), kGold.Darker(0.3));
  Draw::StrokeKeep(cr, kGold.Darker(0.6), OutlineWidth(px) * 0.8);
  cairo_new_path(cr);
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, i * 0.065, -0.935);
    cairo_line_to(cr, i * 0.07, -0.75);
  }
  Draw::StrokeKeep(cr, kGold.Darker(0.4).WithAlpha(0.6), std::fmax(px, 0.012));
  cairo_new_path(cr);
}

void BaubleStyle::Paint(cairo_t* cr, int fruit, double px) const {
  const Color c = Key(fruit);
  Ball(cr, px, c, 0.55, 0.5);
  ClipBody(cr, px);
  // The seed depends on the fruit alone, so repeated paintings match. Just the glitter and the
  // midnight stars draw from it.
  Rng rng(static_cast<uint64_t>(fruit) * 211);
  switch (fruit) {
    case 2:
      for (int i = 0; i < 260; ++i) {
        const double a = rng.Range(0, 2 * kPi), d = std::sqrt(rng.Unit());
        Draw::Circle(cr, d * std::cos(a), d * std::sin(a), rng.Range(0.01, 0.025));
        Draw::FillKeep(cr, rng.Unit() < 0.5 ? Color(1, 0.97, 0.8, 0.8) : c.Darker(0.4).WithAlpha(0.5));
        cairo_new_path(cr);
      }
      break;
    case 3:
      // Five stripes, 0.14 high and 0.36 apart, are gathered in one path and filled together.
      for (int i = -2; i <= 2; ++i) Band(cr, i * 0.36 - 0.07, i * 0.36 + 0.07);
      Draw::FillKeep(cr, Color::Hex(0xfbfbf6));
      break;
    case 4:
      Snowflake(cr, px, 0.02, 0.05, 0.5, Color(1, 1, 1, 0.95));
      break;
    case 5:
      for (int i = 0; i < 7; ++i) {
        // The first star sits in the middle and the other six on a ring of radius 0.56.
        const double a = i * 2 * kPi / 7, d = i == 0 ? 0 : 0.56;
        Draw::SoftStar(cr, d * std::cos(a), 0.05 + d * std::sin(a), 0.17, 0.08, 5);
        Draw::FillBall(cr, d * std::cos(a), d * std::sin(a), 0.17, Color::Hex(0x4a90e2), 0.4, 0.3);
        cairo_new_path(cr);
      }
      break;
    case 6:
      for (int i = -3; i <= 3; ++i) {
        for (int j = -3; j <= 3; ++j) {
          // Odd rows shift by half a step. The test also holds for negative j, since -3 % 2 is -1
          // and so not zero.
          const double x = (i + (j % 2 ? 0.5 : 0)) * 0.34, y = j * 0.3 + 0.05;
          if (std::hypot(x, y) > 1) continue;
          // Dots shrink towards the rim as the surface turns away: 0.095 in the centre, down to
          // about 0.054, where the floor of 0.2 stops them from shrinking further.
          Draw::Circle(cr, x, y, 0.075 * std::sqrt(std::fmax(0.2, 1 - x * x - y * y)) + 0.02);
          Draw::FillKeep(cr, Color::Hex(0xffd6f5));
          cairo_new_path(cr);
        }
      }
      break;
    case 7:
      Band(cr, -0.12, 0.22);
      Draw::FillKeep(cr, Color::Hex(0xfff0f6));
      cairo_new_path(cr);
      cairo_move_to(cr, -1.1, 0.1);
      for (int i = 0; i <= 12; ++i)
        cairo_line_to(cr, -1.1 + i * 0.185, (i % 2 ? -0.02 : 0.16) + 0.08 * (1 - std::pow(-1.1 + i * 0.185, 2)));
      Draw::StrokeKeep(cr, c.Darker(0.2), 0.06);
      break;
    case 8:
      SwirlArms(cr, 1.0, 4, 2.8, Color::Hex(0xdffbf6), 0, 0.25);
      break;
    case 9: {
      Band(cr, -0.14, 0.2);
      Draw::FillKeep(cr, kGold);
      Draw::StrokeKeep(cr, kGold.Darker(0.5), std::fmax(px, 0.015));
      cairo_new_path(cr);
      for (int i = -3; i <= 3; ++i) {
        // The jewels follow the curve of the band: y is 0.138 in the middle and about 0.06 at x =
        // 0.84.
        const double x = i * 0.28, y = 0.03 + 0.12 * (1 - x * x) * 0.9;
        Draw::Polygon(cr, x, y, 0.1, 4);
        Draw::FillBall(cr, x, y, 0.1, i % 2 ? Color::Hex(0xe0263a) : Color::Hex(0x2f7de1), 0.5, 0.3);
        cairo_new_path(cr);
      }
      break;
    }
    case 10:
      for (int i = -4; i <= 4; ++i) {
        cairo_new_path(cr);
        // Each slanted stripe is about 0.2 wide at a pitch of 0.42, so white glass shows between
        // the red. Both ends lie past the clip.
        cairo_move_to(cr, i * 0.42 - 0.9, -1.1);
        cairo_curve_to(cr, i * 0.42 - 0.3, -0.4, i * 0.42 + 0.0, 0.2, i * 0.42 + 0.7, 1.1);
        cairo_line_to(cr, i * 0.42 + 0.9, 1.1);
        cairo_curve_to(cr, i * 0.42 + 0.2, 0.2, i * 0.42 - 0.1, -0.4, i * 0.42 - 0.72, -1.1);
        cairo_close_path(cr);
        Draw::FillKeep(cr, Color::Hex(0xe0263a));
      }
      break;
    case 11: {
      for (int i = 0; i < 16; ++i) {
        const double a = rng.Range(0, 2 * kPi), d = std::sqrt(rng.Unit()) * 0.9;
        const double s = rng.Range(0.04, 0.09);
        Draw::SoftStar(cr, d * std::cos(a), d * std::sin(a), s, s * 0.45, 5);
        Draw::FillKeep(cr, kGold.WithAlpha(0.9));
        cairo_new_path(cr);
      }
      Band(cr, -0.1, 0.08);
      Band(cr, 0.14, 0.18);
      Draw::FillKeep(cr, kGold);
      cairo_new_path(cr);
      Snowflake(cr, px, 0.0, 0.5, 0.2, kGold);
      break;
    }
    default:
      break;
  }
  cairo_new_path(cr);
  Draw::Circle(cr, 0, 0, 1);
  // Comes after the pattern so that the shadow falls on the decoration as well as on the glass.
  Draw::CoreShadow(cr, 0, 0, BodyRadius(px), c.Darker(0.7), 0.45);
  cairo_new_path(cr);
  cairo_restore(cr);
  // The white bauble finishes in red, like its stripes, instead of in its near-white key colour.
  Finish(cr, px, fruit == 10 ? Color::Hex(0xc04050) : c, 1.0, 0.45);
  Cap(cr, px);
}

}  // namespace ContentGen
