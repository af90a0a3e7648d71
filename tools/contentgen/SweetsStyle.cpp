/*
 * Paints eleven sweets in body units around the origin, chosen by fruit number. Most painters
 * share one sequence: Ball lays the shaded base, ClipBody confines the decoration to the body,
 * cairo_restore ends that clip, and Finish adds the closing pass over everything. Skipping the
 * restore would leave the clip active for Finish and for later drawing. Scattered details use
 * fixed seeds, while rings and grids are computed from angles and indices.
 */
#include "tools/contentgen/SweetsStyle.h"

#include <cmath>

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Indexed by fruit - 1. Paint and several painters also pick entries by constant index, so
// reordering the table changes their colours too.
const Color kKeys[11] = {
    Color::Hex(0x3f8cff),  // blue gumball
    Color::Hex(0xe8283c),  // peppermint
    Color::Hex(0x7dd957),  // lime jelly drop
    Color::Hex(0x6e3b22),  // chocolate truffle
    Color::Hex(0xff7eb0),  // strawberry bonbon
    Color::Hex(0xff9a2e),  // orange swirl lollipop
    Color::Hex(0xdba05a),  // choc-chip cookie
    Color::Hex(0x9b59e0),  // grape star candy
    Color::Hex(0xf0424e),  // strawberry tart
    Color::Hex(0x35c4e8),  // rainbow lollipop
    Color::Hex(0xffc2d6),  // birthday cake
};
// Cake passes the length 5 along with this array, so the two have to change together.
const Color kSprinkles[5] = {Color::Hex(0xff5c8a), Color::Hex(0x5cc8ff), Color::Hex(0xffe066), Color::Hex(0x7be07b),
                             Color::Hex(0xb98cff)};
}  // namespace

// Wraps after 11; fruit must be at least 1 to keep the index from going negative.
Color SweetsStyle::Key(int fruit) const { return kKeys[(fruit - 1) % 11]; }

// Numbers outside 1 to 10 end up at the cake, so 11 needs no case of its own.
void SweetsStyle::Paint(cairo_t* cr, int fruit, double px) const {
  switch (fruit) {
    case 1:
      Gumball(cr, px, kKeys[0]);
      break;
    case 2:
      Peppermint(cr, px);
      break;
    case 3:
      JellyDrop(cr, px, kKeys[2]);
      break;
    case 4:
      Truffle(cr, px);
      break;
    case 5:
      Bonbon(cr, px, kKeys[4]);
      break;
    case 6:
      Swirl(cr, px, kKeys[5], Color::Hex(0xffe08a), 6);
      break;
    case 7:
      Cookie(cr, px);
      break;
    case 8:
      StarCandy(cr, px, kKeys[7]);
      break;
    case 9:
      Tart(cr, px);
      break;
    case 10:
      Rainbow(cr, px);
      break;
    default:
      Cake(cr, px);
      break;
  }
}

void SweetsStyle::Gumball(cairo_t* cr, double px, const Color& c) {
  Ball(cr, px, c, 0.55, 0.45);
  Finish(cr, px, c, 0.95, 0.35);
}

void SweetsStyle::Peppermint(cairo_t* cr, double px) {
  const Color white = Color::Hex(0xfbf7f2);
  Ball(cr, px, white, 0.3, 0.2);
  ClipBody(cr, px);
  SwirlArms(cr, 1.0, 6, 1.6, kKeys[1], 0.0, 0.45);
  Draw::Circle(cr, 0, 0, 1.0);
  // The shadow goes over stripes and base together, so that both look like the surface of one
  // ball.
  Draw::CoreShadow(cr, 0, 0, BodyRadius(px), Color::Hex(0x5a1020), 0.35);
  cairo_restore(cr);
  // The wrapper's twist would stick out; a clear glaze gives the sheen instead.
  Finish(cr, px, Color::Hex(0xd83040), 0.9, 0.2);
}

void SweetsStyle::JellyDrop(cairo_t* cr, double px, const Color& c) {
  Ball(cr, px, c, 0.35, 0.4);
  ClipBody(cr, px);
  Rng rng(303);
  // Sugar crystals.
  for (int i = 0; i < 140; ++i) {
    // The square root spreads the crystals evenly over the area. A draw of 0.25 gives half the
    // maximum distance, so a quarter of them land in the inner quarter of the disc; without it
    // they would crowd the centre.
    const double a = rng.Range(0, 2 * kPi), d = std::sqrt(rng.Unit()) * 0.97;
    const double s = rng.Range(0.025, 0.045);
    cairo_save(cr);
    cairo_translate(cr, d * std::cos(a), d * std::sin(a));
    cairo_rotate(cr, rng.Range(0, kPi));
    cairo_rectangle(cr, -s / 2, -s / 2, s, s);
    // Restoring first undoes the move and rotation but keeps the path, which cairo does not store
    // with the saved state.
    cairo_restore(cr);
    Draw::FillKeep(cr, Color(1, 1, 1, rng.Range(0.45, 0.85)));
    cairo_new_path(cr);
  }
  cairo_restore(cr);
  Finish(cr, px, c, 0.55, 0.3);
}

void SweetsStyle::Truffle(cairo_t* cr, double px) {
  const Color c = kKeys[3];
  Ball(cr, px, c, 0.35, 0.45);
  ClipBody(cr, px);
  // Drizzle of milk chocolate back and forth.
  cairo_move_to(cr, -0.9, -0.35);
  for (int i = 0; i < 9; ++i) {
    const double x = -0.8 + i * 0.2;
    // Even steps go down to 0.45 and odd ones up to -0.55, while x runs from -0.8 to 0.8.
    cairo_line_to(cr, x, (i % 2) ? -0.55 : 0.45);
  }
  Draw::StrokeKeep(cr, c.Darker(0.4), 0.085);
  cairo_new_path(cr);
  cairo_move_to(cr, -0.9, -0.37);
  for (int i = 0; i < 9; ++i) {
    const double x = -0.8 + i * 0.2;
    cairo_line_to(cr, x, (i % 2) ? -0.57 : 0.43);
  }
  // The same zigzag, thinner and 0.02 higher, so the dark pass shows beneath it as a shadow.
  Draw::StrokeKeep(cr, Color::Hex(0xc98b5a), 0.06);
  cairo_new_path(cr);
  cairo_restore(cr);
  Finish(cr, px, c, 0.55, 0.3);
}

void SweetsStyle::Bonbon(cairo_t* cr, double px, const Color& c) {
  Ball(cr, px, c, 0.45, 0.35);
  ClipBody(cr, px);
  // White polka dots, squashed towards the edge as on a ball.
  for (int i = -4; i <= 4; ++i) {
    for (int j = -4; j <= 4; ++j) {
      // Odd rows shift by half a step. For negative odd j the remainder is -1, which still counts
      // as true, so the pattern holds above the centre as well.
      const double u = (i + (j % 2 ? 0.5 : 0)) * 0.42, v = j * 0.36;
      const double d = std::hypot(u, v);
      if (d > 1.3) continue;
      // Treats the flat distance as an angle on a sphere and replaces it with its sine. Dots at
      // 0.42, 0.84 and 1.26 along a row land at about 0.41, 0.74 and 0.95, closing up towards the
      // rim. The lower bound on the divisor avoids dividing by zero at the centre dot.
      const double k = std::sin(std::fmin(d, 1.5)) / std::fmax(d, 1e-6);
      const double x = u * (d > 0 ? k : 1), y = v * (d > 0 ? k : 1);
      // Foreshortening along the radius: at 0.95 from the centre the factor is about 0.31, so the
      // dot is 0.03 by 0.1. The angle below turns the narrow side towards the centre.
      const double squash = std::sqrt(std::fmax(0.05, 1 - std::fmin(0.98, x * x + y * y)));
      const double ang = std::atan2(y, x);
      Draw::Ellipse(cr, x, y, 0.1 * squash, 0.1, ang);
      Draw::FillKeep(cr, Color(1, 0.97, 0.98, 0.95));
      cairo_new_path(cr);
    }
  }
  cairo_restore(cr);
  Finish(cr, px, c, 0.85, 0.3);
}

void SweetsStyle::Swirl(cairo_t* cr, double px, const Color& a, const Color& b, int arms) {
  // The second colour is the base and the first forms the arms, so b shows between them.
  Ball(cr, px, b, 0.35, 0.3);
  ClipBody(cr, px);
  SwirlArms(cr, 1.0, arms, 3.4, a, 0.2, 0.5);
  Draw::Circle(cr, 0, 0, 1.0);
  Draw::CoreShadow(cr, 0, 0, BodyRadius(px), a.Darker(0.6), 0.4);
  cairo_restore(cr);
  Finish(cr, px, a, 0.9, 0.2);
}

void SweetsStyle::Cookie(cairo_t* cr, double px) {
  const Color c = kKeys[6];
  Ball(cr, px, c, 0.3, 0.35);
  ClipBody(cr, px);
  Rng rng(707);
  // Baked texture: small lighter and darker specks.
  for (int i = 0; i < 120; ++i) {
    const double a = rng.Range(0, 2 * kPi), d = std::sqrt(rng.Unit()) * 0.95;
    Draw::Circle(cr, d * std::cos(a), d * std::sin(a), rng.Range(0.01, 0.03));
    // An even chance of a light or a dark speck, both translucent so the base shading shows
    // through.
    Draw::FillKeep(cr, rng.Unit() < 0.5 ? c.Lighter(0.35).WithAlpha(0.5) : c.Darker(0.3).WithAlpha(0.4));
    cairo_new_path(cr);
  }
  // Chocolate chips.
  const double chips[9][3] = {{-0.45, -0.35, 0.13}, {0.2, -0.5, 0.11},  {0.5, -0.05, 0.14},
                              {-0.1, 0.05, 0.12},   {-0.55, 0.3, 0.1},  {0.15, 0.5, 0.13},
                              {0.55, 0.45, 0.09},   {-0.2, -0.7, 0.08}, {-0.25, 0.65, 0.09}};
  for (const auto& ch : chips) {
    cairo_new_path(cr);
    // Each chip row holds x, y and size. The rotation is derived from x, which turns the chips
    // differently without random numbers.
    Draw::SoftStar(cr, ch[0], ch[1], ch[2], ch[2] * 0.75, 4, ch[0] * 3);
    Draw::FillBall(cr, ch[0], ch[1], ch[2], Color::Hex(0x4a2614), 0.4, 0.4);
    cairo_new_path(cr);
  }
  cairo_restore(cr);
  Finish(cr, px, c, 0.35, 0.25);
}

void SweetsStyle::StarCandy(cairo_t* cr, double px, const Color& c) {
  Ball(cr, px, c, 0.45, 0.4);
  ClipBody(cr, px);
  // A hard candy with a pale star inlay and a ring of dots.
  Draw::SoftStar(cr, 0, 0.02, 0.62, 0.3, 5);
  Draw::FillBall(cr, 0, 0, 0.62, Color::Hex(0xf3e3ff), 0.3, 0.25);
  Draw::StrokeKeep(cr, c.Darker(0.3).WithAlpha(0.6), 0.03);
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    // Ten dots 36 degrees apart, starting half a step round. At 0.8 with radius 0.055 they stay
    // clear of the star, which reaches about 0.64.
    const double a = i * 2 * kPi / 10 + kPi / 10;
    Draw::Circle(cr, 0.8 * std::cos(a), 0.8 * std::sin(a), 0.055);
    Draw::FillKeep(cr, Color::Hex(0xffe3f5));
    cairo_new_path(cr);
  }
  cairo_restore(cr);
  Finish(cr, px, c, 0.85, 0.3);
}

void SweetsStyle::Tart(cairo_t* cr, double px) {
  const Color crust = Color::Hex(0xe0a457);
  Ball(cr, px, crust, 0.35, 0.35);
  ClipBody(cr, px);
  // Fluted crust edge.
  for (int i = 0; i < 24; ++i) {
    const double a = i * 2 * kPi / 24;
    // The bumps gather in one path and are filled together after the loop. They reach 1.03 from
    // the centre, and the clip trims what lies beyond the body.
    Draw::Circle(cr, 0.93 * std::cos(a), 0.93 * std::sin(a), 0.1);
  }
  Draw::FillKeep(cr, crust.Lighter(0.15));
  cairo_new_path(cr);
  // Custard and glazed strawberry halves in a ring.
  Draw::Circle(cr, 0, 0, 0.76);
  Draw::FillBall(cr, 0, 0, 0.76, Color::Hex(0xfff0b8), 0.3, 0.2);
  Draw::StrokeKeep(cr, crust.Darker(0.35), 0.03);
  cairo_new_path(cr);
  const Color berry = kKeys[8];
  for (int ring = 0; ring < 2; ++ring) {
    // Nine berries at 0.52 form the outer ring and four at 0.2 the inner one, which is painted
    // second and turned by 0.4 radians.
    const int n = ring == 0 ? 9 : 4;
    const double d = ring == 0 ? 0.52 : 0.2;
    for (int i = 0; i < n; ++i) {
      const double a = i * 2 * kPi / n + ring * 0.4;
      const double x = d * std::cos(a), y = d * std::sin(a);
      cairo_save(cr);
      cairo_translate(cr, x, y);
      // The extra quarter turn points the heart's local upward axis away from the tart's centre.
      cairo_rotate(cr, a + kPi / 2);
      cairo_new_path(cr);
      Draw::Heart(cr, 0, 0.02, 0.34);
      // The rotation is dropped before shading, so the ball shading is set up in the body's frame
      // and does not turn with each berry.
      cairo_restore(cr);
      Draw::FillBall(cr, x, y, 0.17, berry, 0.4, 0.35);
      Draw::StrokeKeep(cr, berry.Darker(0.5), 0.02);
      cairo_new_path(cr);
      // The pale heart of the cut berry.
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, a + kPi / 2);
      Draw::Heart(cr, 0, 0.02, 0.18);
      cairo_restore(cr);
      Draw::FillKeep(cr, Color(1, 0.8, 0.8, 0.7));
      cairo_new_path(cr);
    }
  }
  cairo_restore(cr);
  Finish(cr, px, crust, 0.6, 0.2);
}

void SweetsStyle::Rainbow(cairo_t* cr, double px) {
  const Color colors[6] = {Color::Hex(0xff4d6d), Color::Hex(0xff9f1c), Color::Hex(0xffe45e),
                           Color::Hex(0x5ee07a), Color::Hex(0x35c4e8), Color::Hex(0x9d6bff)};
  Ball(cr, px, Color::Hex(0xffffff), 0.1, 0.15);
  ClipBody(cr, px);
  for (int k = 0; k < 6; ++k) {
    cairo_new_path(cr);
    // One arm per call, because a call takes a single colour; starts are 60 degrees apart. The
    // factor 0.82 makes each arm narrower than its sixth, so the white base separates the colours.
    SwirlArms(cr, 1.05, 1, 3.0, colors[k], k * 2 * kPi / 6, 1.0 / 6 * 0.82);
  }
  Draw::Circle(cr, 0, 0, 1.0);
  Draw::CoreShadow(cr, 0, 0, BodyRadius(px), Color::Hex(0x302060), 0.4);
  cairo_restore(cr);
  Finish(cr, px, Color::Hex(0x5a7ae0), 0.95, 0.2);
}

void SweetsStyle::Cake(cairo_t* cr, double px) {
  const Color icing = kKeys[10];
  Ball(cr, px, icing, 0.35, 0.3);
  ClipBody(cr, px);
  // Cream rosettes around the rim.
  const Color cream = Color::Hex(0xfffaf2);
  for (int i = 0; i < 16; ++i) {
    const double a = i * 2 * kPi / 16;
    // Sixteen rosettes of radius 0.15 at 0.8 sit about 0.31 apart, almost touching. Their inner
    // edge at 0.65 stays outside the sprinkles, which go out to 0.58.
    const double x = 0.8 * std::cos(a), y = 0.8 * std::sin(a);
    cairo_new_path(cr);
    Draw::SoftStar(cr, x, y, 0.15, 0.1, 6, a);
    Draw::FillBall(cr, x, y, 0.15, cream, 0.3, 0.3);
    Draw::StrokeKeep(cr, Color::Hex(0xe0b4c4), 0.018);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 0.04, y - 0.02);
    cairo_line_to(cr, x + 0.03, y + 0.02);
    Draw::StrokeKeep(cr, Color::Hex(0xe8c6d2), 0.015);
    cairo_new_path(cr);
  }
  // Sprinkles on the middle.
  Sprinkles(cr, px, 1111, 55, 0.0, 0.58, kSprinkles, 5, 0.075);
  // Cherries on top.
  const double cherries[4][2] = {{0.0, -0.28}, {0.3, 0.08}, {-0.3, 0.08}, {0.0, 0.36}};
  // Painted after the sprinkles so that the cherries lie on top of them; the small white spot goes
  // to the upper left of each.
  for (const auto& ch : cherries) {
    cairo_new_path(cr);
    Draw::Circle(cr, ch[0], ch[1], 0.12);
    Draw::FillBall(cr, ch[0], ch[1], 0.12, Color::Hex(0xe01e3c), 0.5, 0.4);
    Draw::StrokeKeep(cr, Color::Hex(0x6a0a1a), 0.02);
    cairo_new_path(cr);
    Draw::Circle(cr, ch[0] - 0.04, ch[1] - 0.045, 0.03);
    Draw::FillKeep(cr, Color(1, 1, 1, 0.85));
    cairo_new_path(cr);
  }
  cairo_restore(cr);
  Finish(cr, px, icing, 0.5, 0.25);
}

}  // namespace ContentGen
