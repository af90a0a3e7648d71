/*
 * Paints the eleven bodies of the space theme around the origin, chosen by number in Paint. The
 * usual path is Ball for the shaded body, ClipBody to confine what follows, surface details,
 * Terminator for shadow and rim light, cairo_restore to drop the clip, and Finish last. The sun
 * has its own gradient and no Terminator. Random details come from fixed seeds, so a body is drawn
 * alike at every call.
 */
#include "tools/contentgen/PlanetStyle.h"

#include <cmath>

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

namespace {
constexpr double kPi = 3.14159265358979323846;
const Color kKeys[11] = {
    Color::Hex(0xb9bccb),  // moon
    Color::Hex(0xe0623a),  // red planet
    Color::Hex(0xf1cf7a),  // cloudy yellow planet
    Color::Hex(0x2f86e6),  // earth
    Color::Hex(0x7fe3ea),  // ice giant
    Color::Hex(0xff86b8),  // pink candy planet
    Color::Hex(0xd9a066),  // banded giant with a storm
    Color::Hex(0x3b57d8),  // deep blue giant
    Color::Hex(0x9b6cf0),  // ringed violet giant
    Color::Hex(0xc0392b),  // lava world
    Color::Hex(0xffc21a),  // sun
};
}  // namespace

// Fruit numbers start at 1, since 0 would index before the array; past 11 the colours repeat, so
// 12 gets the colour of 1.
Color PlanetStyle::Key(int fruit) const { return kKeys[(fruit - 1) % 11]; }

void PlanetStyle::Craters(cairo_t* cr, uint64_t seed, int count, const Color& base, double maxSize) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    // The square root spreads the centres evenly over the disc's area; a plain uniform distance
    // would crowd them in the middle.
    const double a = rng.Range(0, 2 * kPi), d = std::sqrt(rng.Unit()) * 0.9;
    const double x = d * std::cos(a), y = d * std::sin(a);
    const double s = rng.Range(0.3, 1.0) * maxSize;
    // Foreshortened towards the limb.
    const double squash = std::sqrt(std::fmax(0.15, 1 - d * d));
    // The ellipse is turned to the centre's polar angle, so its shortened radius points outwards.
    // At d = 0.9 that radius is sqrt(0.19), about 0.44 of the other one.
    const double ang = std::atan2(y, x);
    Draw::Ellipse(cr, x, y, s * squash, s, ang);
    Draw::FillKeep(cr, base.Darker(0.25));
    cairo_new_path(cr);
    Draw::Ellipse(cr, x + s * 0.12, y + s * 0.12, s * squash * 0.8, s * 0.8, ang);
    Draw::FillKeep(cr, base.Darker(0.1));
    // The old path has to go first, because cairo_arc draws a line from any current point to its
    // own start.
    cairo_new_path(cr);
    // From 18 to 162 degrees is the lower rim, as y grows downwards.
    cairo_arc(cr, x, y, s * 0.92, kPi * 0.1, kPi * 0.9);
    Draw::StrokeKeep(cr, base.Lighter(0.35).WithAlpha(0.7), s * 0.12);
    cairo_new_path(cr);
  }
}

void PlanetStyle::Bands(cairo_t* cr, uint64_t seed, const Color* colors, int count, double wobble) {
  Rng rng(seed);
  constexpr int kSteps = 40;
  for (int b = 0; b < count; ++b) {
    // The height from -1 to 1 is cut evenly: with 8 bands, band 0 runs from -1 to -0.75.
    const double y0 = -1 + 2.0 * b / count, y1 = -1 + 2.0 * (b + 1) / count;
    const double ph = rng.Range(0, 2 * kPi), fq = rng.Range(3, 7);
    cairo_new_path(cr);
    for (int s = 0; s <= kSteps; ++s) {
      const double x = -1 + 2.0 * s / kSteps;
      cairo_line_to(cr, x, y0 + wobble * std::sin(x * fq + ph));
    }
    for (int s = kSteps; s >= 0; --s) {
      const double x = -1 + 2.0 * s / kSteps;
      // The lower edge is traced backwards to close the outline. Its wave does not match the next
      // band's upper edge, so neighbours can overlap or part by up to twice the wobble, and the
      // ball beneath shows in the gaps.
      cairo_line_to(cr, x, y1 + wobble * std::sin(x * fq + ph + 1.3));
    }
    cairo_close_path(cr);
    // The caller must pass four colours whatever the count, as the index wraps at 4.
    Draw::FillKeep(cr, colors[b % 4]);
    cairo_new_path(cr);
  }
}

// Draws over what is already there, so it has to follow the surface details; called earlier, they
// would cover the shadow.
void PlanetStyle::Terminator(cairo_t* cr, double px, const Color& glow) {
  const double r = BodyRadius(px);
  cairo_new_path(cr);
  Draw::Circle(cr, 0, 0, r);
  Draw::CoreShadow(cr, 0, 0, r, Color::Hex(0x0b0a24), 0.6);
  cairo_new_path(cr);
  // Thin atmosphere on the lit side.
  Draw::Circle(cr, 0, 0, r);
  // cairo_paint fills the whole clip region and the gradient's last stop carries on outwards, so
  // without this clip the glow would tint everything around the planet.
  cairo_save(cr);
  cairo_clip(cr);
  // The inner circle is shifted down and right, which leaves the widest band between the two
  // circles, and so the broadest glow, at the upper left.
  cairo_pattern_t* p = cairo_pattern_create_radial(0.12, 0.12, r * 0.8, 0, 0, r);
  cairo_pattern_add_color_stop_rgba(p, 0, glow.r, glow.g, glow.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, glow.r, glow.g, glow.b, 0.55);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void PlanetStyle::Paint(cairo_t* cr, int fruit, double px) const {
  const Color c = Key(fruit);
  switch (fruit) {
    case 1:
    case 2: {
      Ball(cr, px, c, 0.3, 0.3);
      ClipBody(cr, px);
      Craters(cr, fruit * 77, fruit == 1 ? 9 : 6, c, fruit == 1 ? 0.22 : 0.17);
      if (fruit == 2) {  // Polar cap.
        Draw::Ellipse(cr, 0, -0.95, 0.45, 0.16);
        Draw::FillKeep(cr, Color(1, 0.95, 0.92, 0.9));
        cairo_new_path(cr);
      }
      Terminator(cr, px, c.Lighter(0.5));
      // Closes the state ClipBody opened. Each branch needs exactly one such restore, or the clip
      // would stay on for Finish and for the caller's later drawing.
      cairo_restore(cr);
      Finish(cr, px, c, 0.35, 0.15);
      return;
    }
    case 3:
    case 5:
    case 6:
    case 7:
    case 8: {
      Ball(cr, px, c, 0.3, 0.3);
      ClipBody(cr, px);
      // Bands wraps over these four, so bands 0, 4 and 8 show the plain body colour.
      const Color bands[4] = {c, c.Lighter(0.3), c.Darker(0.15), c.Lighter(0.12).HueShift(fruit == 7 ? -12 : 8)};
      Bands(cr, fruit * 31, bands, fruit == 7 ? 11 : 8, fruit == 3 ? 0.05 : 0.025);
      if (fruit == 7) {  // The great storm.
        Draw::Ellipse(cr, 0.3, 0.32, 0.22, 0.12);
        Draw::FillKeep(cr, Color::Hex(0xc4472c));
        Draw::StrokeKeep(cr, Color::Hex(0xf0c090), 0.035);
        cairo_new_path(cr);
      }
      if (fruit == 8) {  // A dark spot.
        Draw::Ellipse(cr, -0.25, 0.25, 0.18, 0.1, -0.1);
        Draw::FillKeep(cr, Color::Hex(0x1e2c7a));
        cairo_new_path(cr);
      }
      if (fruit == 6) {  // Candy sparkles.
        for (int i = 0; i < 6; ++i) {
          // Steps of 1.7 radians with a growing distance, 0.35 to 0.8, wind the six stars outwards
          // in a spiral.
          const double a = i * 1.7, d = 0.35 + 0.09 * i;
          Draw::SoftStar(cr, d * std::cos(a), d * std::sin(a), 0.08, 0.035, 4);
          Draw::FillKeep(cr, Color(1, 1, 1, 0.8));
          cairo_new_path(cr);
        }
      }
      // Soften the bands towards the limb.
      Terminator(cr, px, c.Lighter(0.5));
      cairo_restore(cr);
      Finish(cr, px, c, 0.45, 0.15);
      return;
    }
    case 4:
      Earth(cr, px);
      return;
    case 9:
      Ringed(cr, px);
      return;
    case 10:
      Lava(cr, px);
      return;
    // Takes fruit 11 and any number without a case of its own.
    default:
      Sun(cr, px);
      return;
  }
}

void PlanetStyle::Earth(cairo_t* cr, double px) {
  const Color ocean = kKeys[3];
  Ball(cr, px, ocean, 0.35, 0.35);
  ClipBody(cr, px);
  // Continents: blobs with ragged coasts, foreshortened towards the limb.
  const Color land = Color::Hex(0x4dbb4a);
  const double blobs[5][3] = {
      {-0.38, -0.28, 0.34}, {0.42, -0.42, 0.24}, {0.36, 0.26, 0.3}, {-0.42, 0.46, 0.2}, {-0.02, 0.02, 0.16}};
  // The coasts have a generator apart from the clouds', so a change in the number of draws here
  // does not move the clouds.
  Rng coast(404);
  for (const auto& b : blobs) {
    // Begins a separate outline; otherwise a line would join this blob to the one before.
    cairo_new_sub_path(cr);
    const double p1 = coast.Range(0, 6), p2 = coast.Range(0, 6);
    for (int s = 0; s < 48; ++s) {
      const double a = s * 2 * kPi / 48;
      // Whole numbers of waves, 3 and 7, make the outline meet itself after a full turn. The
      // radius stays within 0.66 and 1.34 times b[2].
      const double r = b[2] * (1 + 0.22 * std::sin(3 * a + p1) + 0.12 * std::sin(7 * a + p2));
      const double x = b[0] + r * std::cos(a), y = b[1] + r * std::sin(a) * 0.85;
      const double d = std::hypot(x, y);
      // Squeeze towards the edge as on a sphere.
      const double k = d > 0 ? std::sin(std::fmin(d, 1.5)) / d : 1;
      // sin(d) / d hardly moves points near the centre and pulls in far ones: at d = 1 the factor
      // is 0.84. The case d = 0 is set to 1 to avoid dividing by zero.
      cairo_line_to(cr, x * k, y * k);
    }
    cairo_close_path(cr);
  }
  // The five blobs are one path. Under this rule their overlaps stay land, where the even-odd rule
  // would cut holes.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  Draw::FillBall(cr, -0.2, -0.2, 1.0, land, 0.3, 0.3);
  Draw::StrokeKeep(cr, Color::Hex(0x2f8a3a).WithAlpha(0.6), std::fmax(px, 0.018));
  cairo_new_path(cr);
  // Clouds.
  Rng rng(44);
  for (int i = 0; i < 9; ++i) {
    const double x = rng.Range(-0.8, 0.8), y = rng.Range(-0.8, 0.8);
    cairo_move_to(cr, x - 0.18, y);
    cairo_curve_to(cr, x - 0.05, y - 0.06, x + 0.05, y + 0.05, x + 0.2, y - 0.02);
  }
  // One stroke for all nine clouds, so the translucent white does not add up where they cross.
  Draw::StrokeKeep(cr, Color(1, 1, 1, 0.75), 0.05);
  cairo_new_path(cr);
  Draw::Ellipse(cr, 0, -0.98, 0.5, 0.14);
  Draw::FillKeep(cr, Color(1, 1, 1, 0.95));
  cairo_new_path(cr);
  Terminator(cr, px, Color::Hex(0x9fe0ff));
  cairo_restore(cr);
  Finish(cr, px, ocean, 0.55, 0.2);
}

void PlanetStyle::Ringed(cairo_t* cr, double px) {
  const Color c = kKeys[8];
  Ball(cr, px, c, 0.3, 0.3);
  ClipBody(cr, px);
  const Color bands[4] = {c, c.Lighter(0.25), c.Darker(0.12), c.Lighter(0.1).HueShift(20)};
  Bands(cr, 99, bands, 9, 0.02);
  Terminator(cr, px, c.Lighter(0.5));
  // A tilted ring crossing the disc, with the shadow it casts.
  cairo_save(cr);
  cairo_rotate(cr, -0.3);
  cairo_new_path(cr);
  // ClipBody's clip is still on, so although the radii reach 1.25 and 1.3 only the part across the
  // body shows. The shadow comes first to lie under the ring.
  Draw::Ellipse(cr, 0.0, 0.16, 1.25, 0.2);
  Draw::FillKeep(cr, Color(0.1, 0.05, 0.25, 0.35));
  cairo_new_path(cr);
  const Color ringColors[3] = {Color::Hex(0xffe6a8), Color::Hex(0xf5c27a), Color::Hex(0xfff3d6)};
  for (int i = 0; i < 3; ++i) {
    // The long radii come to 1.3, 1.183 and 1.066, far enough apart for gaps between strokes 0.07
    // wide. The short ones differ by only about 0.02, so in the middle the later strokes cover
    // much of the earlier ones.
    const double s = 1.0 - i * 0.09;
    cairo_new_path(cr);
    Draw::Ellipse(cr, 0, 0, 1.3 * s, 0.24 * s);
    Draw::StrokeKeep(cr, ringColors[i], 0.07);
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  // The restore above ended the tilt; this one ends the clip.
  cairo_restore(cr);
  Finish(cr, px, c, 0.5, 0.15);
}

void PlanetStyle::Lava(cairo_t* cr, double px) {
  const Color rock = Color::Hex(0x4a1e1a);
  Ball(cr, px, rock, 0.3, 0.35);
  ClipBody(cr, px);
  Rng rng(1010);
  // Glowing cracks: random walks, drawn as a wide glow and a hot core.
  for (int pass = 0; pass < 3; ++pass) {
    // Seeded afresh in each pass so that all three retrace the same cracks. A generator kept
    // across passes would put the glow and the core in different places.
    Rng walk(1010);
    for (int i = 0; i < 14; ++i) {
      double x = walk.Range(-0.9, 0.9), y = walk.Range(-0.9, 0.9);
      cairo_move_to(cr, x, y);
      for (int k = 0; k < 5; ++k) {
        x += walk.Range(-0.2, 0.2);
        y += walk.Range(-0.2, 0.2);
        cairo_line_to(cr, x, y);
      }
    }
    const Color cs[3] = {Color(1, 0.3, 0.05, 0.35), Color::Hex(0xff6a1a), Color::Hex(0xffd24a)};
    const double ws[3] = {0.12, 0.05, 0.018};
    Draw::StrokeKeep(cr, cs[pass], std::fmax(ws[pass], (pass + 1) * px));
    cairo_new_path(cr);
  }
  (void)rng;
  Terminator(cr, px, Color::Hex(0xff7a40));
  cairo_restore(cr);
  Finish(cr, px, kKeys[9], 0.35, 0.3);
}

void PlanetStyle::Sun(cairo_t* cr, double px) {
  const double r = BodyRadius(px);
  cairo_new_path(cr);
  Draw::Circle(cr, 0, 0, r);
  // The bright centre sits up and left of the middle, which gives the disc its roundness without
  // Ball.
  cairo_pattern_t* p = cairo_pattern_create_radial(-0.1, -0.1, 0, 0, 0, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.98, 0.75, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 0.82, 0.2, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.45, 0.05, 1);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  ClipBody(cr, px);
  // Granules and a few darker spots.
  Rng rng(1111);
  for (int i = 0; i < 110; ++i) {
    const double a = rng.Range(0, 2 * kPi), d = std::sqrt(rng.Unit()) * 0.95;
    Draw::Circle(cr, d * std::cos(a), d * std::sin(a), rng.Range(0.03, 0.07));
    Draw::FillKeep(cr, Color(1, 0.95, 0.6, rng.Range(0.15, 0.35)));
    cairo_new_path(cr);
  }
  for (int i = 0; i < 3; ++i) {
    const double x = rng.Range(-0.5, 0.5), y = rng.Range(-0.4, 0.5);
    Draw::Ellipse(cr, x, y, 0.07, 0.05);
    Draw::FillKeep(cr, Color::Hex(0xd9600a).WithAlpha(0.7));
    cairo_new_path(cr);
  }
  // Flame licks around the edge.
  for (int i = 0; i < 22; ++i) {
    const double a = i * 2 * kPi / 22;
    cairo_save(cr);
    cairo_rotate(cr, a);
    cairo_move_to(cr, 0.78, -0.06);
    cairo_curve_to(cr, 0.9, -0.04, 0.93, 0.05, 1.02, 0.0);
    cairo_curve_to(cr, 0.92, 0.08, 0.86, 0.07, 0.78, 0.06);
    cairo_close_path(cr);
    // The path is not part of cairo's saved state, so the lick stays in it, already turned, while
    // the rotation is undone. The fill after the loop then paints all 22 at once.
    cairo_restore(cr);
  }
  Draw::FillKeep(cr, Color(1, 0.55, 0.05, 0.55));
  cairo_new_path(cr);
  cairo_restore(cr);
  Finish(cr, px, Color::Hex(0xff8c1a), 0.6, 0.2);
}

}  // namespace ContentGen
