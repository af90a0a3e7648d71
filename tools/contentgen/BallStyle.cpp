/*
 * Paints eleven game balls around the origin in a space where the ball is about one unit in
 * radius. Paint picks a painter by fruit number, and the painters share one sequence: Ball lays
 * the base, ClipBody confines the surface details, cairo_restore lifts that clip, and Finish goes
 * on top. The eight ball skips the clip, and a few details are added after Finish. Line widths are
 * often the larger of a multiple of px and a fixed minimum. Random texture uses fixed seeds, so a
 * ball gets the same pattern each time it is painted.
 */
#include "tools/contentgen/BallStyle.h"

#include <cmath>

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Indexed by fruit - 1. The painters read their own entry by a fixed index, so reordering this
// table would swap colours between balls.
const Color kKeys[11] = {
    Color::Hex(0xff8a1f),  // ping-pong
    Color::Hex(0x3f9cff),  // glass marble
    Color::Hex(0xd7e63a),  // tennis
    Color::Hex(0x26262e),  // eight ball
    Color::Hex(0xf6f0e2),  // baseball
    Color::Hex(0xffd23a),  // volleyball
    Color::Hex(0xb0308e),  // bowling ball
    Color::Hex(0xf7f7f7),  // football
    Color::Hex(0xf07a26),  // basketball
    Color::Hex(0xff4f5a),  // beach ball
    Color::Hex(0xc9d3e6),  // disco ball
};
}  // namespace

// Fruit numbers count from 1: 1 gives entry 0, 11 gives entry 10, and 12 wraps round to entry 0.
Color BallStyle::Key(int fruit) const { return kKeys[(fruit - 1) % 11]; }

// Unlike Key, the switch does not wrap: 11 and any number without a case of its own get the disco
// ball.
void BallStyle::Paint(cairo_t* cr, int fruit, double px) const {
  switch (fruit) {
    case 1:
      Ball(cr, px, kKeys[0], 0.45, 0.35);
      ClipBody(cr, px);
      cairo_move_to(cr, -1, 0.05);
      // The seam sags from y = 0.05 at the sides to 0.2 in the middle, so it seems to run round
      // the front of the ball.
      cairo_curve_to(cr, -0.5, 0.25, 0.5, 0.25, 1, 0.05);
      Draw::StrokeKeep(cr, kKeys[0].Darker(0.2).WithAlpha(0.5), std::fmax(px * 1.5, 0.03));
      cairo_new_path(cr);
      // Ends the state opened for the clip. It has to come before Finish, which would otherwise be
      // cut to the clipped area too.
      cairo_restore(cr);
      Finish(cr, px, kKeys[0], 0.7, 0.3);
      break;
    case 2:
      Marble(cr, px);
      break;
    case 3:
      Tennis(cr, px);
      break;
    case 4:
      EightBall(cr, px);
      break;
    case 5:
      Baseball(cr, px);
      break;
    case 6:
      Volleyball(cr, px);
      break;
    case 7:
      Bowling(cr, px);
      break;
    case 8:
      Soccer(cr, px);
      break;
    case 9:
      Basketball(cr, px);
      break;
    case 10:
      BeachBall(cr, px);
      break;
    default:
      DiscoBall(cr, px);
      break;
  }
}

void BallStyle::Marble(cairo_t* cr, double px) {
  const Color c = kKeys[1];
  Ball(cr, px, c.Lighter(0.3), 0.5, 0.45);
  ClipBody(cr, px);
  // A twisted ribbon of colour inside the glass.
  for (int k = 0; k < 3; ++k) {
    cairo_new_path(cr);
    cairo_move_to(cr, -0.9, -0.3 + k * 0.3);
    // The second control point moves by 0.2 per ribbon while the other points move by 0.3, so the
    // three ribbons draw closer together partway instead of running parallel.
    cairo_curve_to(cr, -0.3, -0.9 + k * 0.3, 0.3, 0.5 + k * 0.2, 0.9, -0.2 + k * 0.3);
    const Color band = k == 1 ? Color::Hex(0xffd23a) : c.Darker(0.2);
    Draw::StrokeKeep(cr, band.WithAlpha(0.85), 0.16);
  }
  cairo_new_path(cr);
  // The full circle is the path for the core shadow, which comes after the ribbons so that it
  // shades them as well.
  Draw::Circle(cr, 0, 0, 1);
  Draw::CoreShadow(cr, 0, 0, BodyRadius(px), Color::Hex(0x0a2a60), 0.45);
  cairo_restore(cr);
  Finish(cr, px, c, 1.0, 0.5);
}

void BallStyle::Tennis(cairo_t* cr, double px) {
  const Color c = kKeys[2];
  Ball(cr, px, c, 0.35, 0.35);
  ClipBody(cr, px);
  Rng rng(33);
  // Felt fuzz.
  for (int i = 0; i < 220; ++i) {
    // The square root spreads the dots evenly over the disc instead of crowding the centre: a draw
    // of 0.25 gives d = 0.5, and a quarter of the disc's area lies within half its radius.
    const double a = rng.Range(0, 2 * kPi), d = std::sqrt(rng.Unit());
    Draw::Circle(cr, d * std::cos(a), d * std::sin(a), rng.Range(0.008, 0.02));
    Draw::FillKeep(cr, Color(1, 1, 0.85, 0.3));
    cairo_new_path(cr);
  }
  // The two seams.
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    // Each seam is part of a circle centred outside the ball. It crosses the middle line at 1.25 -
    // 0.85 = 0.4 from the centre, and the clip removes the rest.
    cairo_arc(cr, s * 1.25, 0, 0.85, 0, 2 * kPi);
    Draw::StrokeKeep(cr, Color(0.6, 0.6, 0.5, 0.4), 0.1);
    // The path is still there from the wider grey stroke, so the narrower light one leaves a grey
    // border of 0.015 on each side.
    Draw::StrokeKeep(cr, Color::Hex(0xfdfdf3), 0.07);
  }
  cairo_new_path(cr);
  cairo_restore(cr);
  Finish(cr, px, Color::Hex(0xb4c42a), 0.4, 0.25);
}

// No clip is needed for the white disc: its centre is about 0.07 from the origin and its radius
// 0.45, so it ends well inside the ball.
void BallStyle::EightBall(cairo_t* cr, double px) {
  const Color c = kKeys[3];
  Ball(cr, px, c, 0.18, 0.45);
  cairo_new_path(cr);
  Draw::Circle(cr, -0.05, -0.05, 0.45);
  Draw::FillBall(cr, -0.05, -0.05, 0.45, Color::Hex(0xfbfbf6), 0.2, 0.15);
  cairo_new_path(cr);
  // The figure eight.
  const double w = std::fmax(2 * px, 0.07);
  cairo_arc(cr, -0.05, -0.17, 0.1, 0, 2 * kPi);
  // Without a new sub-path cairo would draw a line from the end of the first ring to the start of
  // the second. The ring centres are 0.22 apart and the radii add up to 0.225, so the rings just
  // meet.
  cairo_new_sub_path(cr);
  cairo_arc(cr, -0.05, 0.05, 0.125, 0, 2 * kPi);
  Draw::StrokeKeep(cr, c, w);
  cairo_new_path(cr);
  Finish(cr, px, Color::Hex(0x50507a), 1.0, 0.35);
}

void BallStyle::Baseball(cairo_t* cr, double px) {
  const Color c = kKeys[4];
  Ball(cr, px, c, 0.3, 0.3);
  ClipBody(cr, px);
  const Color red = Color::Hex(0xd8283a);
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    cairo_arc(cr, s * 1.3, 0, 0.9, 0, 2 * kPi);
    Draw::StrokeKeep(cr, red.WithAlpha(0.25), 0.03);
    // Stitches.
    for (int i = -6; i <= 6; ++i) {
      // Angle 0 on the left circle and pi on the right one both point at the middle of the ball.
      // Thirteen stitches spread from there in steps of 0.13 radians, up to 0.78 either way.
      const double a = (s < 0 ? 0 : kPi) + i * 0.13;
      const double x = s * 1.3 + 0.9 * std::cos(a), y = 0.9 * std::sin(a);
      // (tx, ty) runs along the seam and (nx, ny) across it. Each stitch is a V with its point
      // 0.03 ahead on the seam and its arms 0.08 to either side; the tangents are opposite, so the
      // two seams' stitches point opposite ways.
      const double tx = -std::sin(a), ty = std::cos(a);
      const double nx = std::cos(a), ny = std::sin(a);
      cairo_new_path(cr);
      cairo_move_to(cr, x - nx * 0.08 - tx * 0.03, y - ny * 0.08 - ty * 0.03);
      cairo_line_to(cr, x + tx * 0.03, y + ty * 0.03);
      cairo_line_to(cr, x + nx * 0.08 - tx * 0.03, y + ny * 0.08 - ty * 0.03);
      Draw::StrokeKeep(cr, red, std::fmax(px * 1.4, 0.028));
    }
  }
  cairo_new_path(cr);
  cairo_restore(cr);
  Finish(cr, px, Color::Hex(0xc9bca0), 0.5, 0.2);
}

void BallStyle::Volleyball(cairo_t* cr, double px) {
  const Color yellow = kKeys[5], blue = Color::Hex(0x2f6fe0), white = Color::Hex(0xfbfbf6);
  Ball(cr, px, white, 0.3, 0.3);
  ClipBody(cr, px);
  // Three panels of three curved strips each.
  const Color colors[9] = {yellow, yellow, yellow, white, white, white, blue, blue, blue};
  for (int i = 0; i < 9; ++i) {
    cairo_new_path(cr);
    // The middle strip of each panel is mixed 12 percent towards white to set it apart. The radius
    // 1.1, the twist 1.5 and the step of a ninth turn recur in the seam loop below, so change them
    // together.
    SwirlArms(cr, 1.1, 1, 1.5, colors[i].Mix(white, (i % 3 == 1) ? 0.12 : 0.0), i * 2 * kPi / 9, 1.0 / 9 * 1.02);
  }
  // Seams between the strips.
  for (int i = 0; i < 9; ++i) {
    cairo_new_path(cr);
    // The first cairo_line_to on an empty path acts as a move. The seam turns by 1.5 radians per
    // unit of radius, reaching 1.65 at r = 1.1, beyond the clip.
    for (int s = 0; s <= 30; ++s) {
      const double r = 1.1 * s / 30, a = i * 2 * kPi / 9 + 1.5 * r;
      cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    // Seams 0, 3 and 6 divide the colour panels and are drawn stronger than those between strips
    // of one panel.
    Draw::StrokeKeep(cr, Color::Hex(0x5a5a70).WithAlpha(i % 3 == 0 ? 0.8 : 0.35), std::fmax(px * 1.2, 0.016));
  }
  cairo_new_path(cr);
  Draw::Circle(cr, 0, 0, 1);
  Draw::CoreShadow(cr, 0, 0, BodyRadius(px), Color::Hex(0x202050), 0.4);
  cairo_restore(cr);
  Finish(cr, px, Color::Hex(0x4a6ab0), 0.6, 0.25);
}

void BallStyle::Bowling(cairo_t* cr, double px) {
  const Color c = kKeys[6];
  Ball(cr, px, c, 0.4, 0.45);
  ClipBody(cr, px);
  // Marbled resin.
  Rng rng(77);
  for (int i = 0; i < 7; ++i) {
    cairo_new_path(cr);
    const double x = rng.Range(-1, 1), y = rng.Range(-1, 1);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + rng.Range(-0.8, 0.8), y + rng.Range(-0.8, 0.8), x + rng.Range(-0.8, 0.8),
                   y + rng.Range(-0.8, 0.8), x + rng.Range(-1.0, 1.0), y + rng.Range(-1.0, 1.0));
    // Three faint strokes on the same path build up a soft vein: where all of them overlap, the
    // coverage is 1 - 0.88^3, about 0.32.
    for (int k = 0; k < 3; ++k) {
      Draw::StrokeKeep(cr, (i % 2 ? Color::Hex(0xff8ad8) : Color::Hex(0x4a1070)).WithAlpha(0.12),
                       rng.Range(0.12, 0.3) * (1 - k * 0.3));
    }
  }
  cairo_new_path(cr);
  cairo_restore(cr);
  Finish(cr, px, c, 0.95, 0.35);
  // The holes come after Finish, so its shading does not lie over them.
  const double holes[3][3] = {{-0.2, -0.28, 0.1}, {0.12, -0.36, 0.1}, {0.02, 0.05, 0.13}};
  for (const auto& h : holes) {
    cairo_new_path(cr);
    Draw::Circle(cr, h[0], h[1], h[2]);
    // The dark centre of the gradient is shifted to the lower right by 0.3 of the radius, which
    // leaves the upper left wall lighter and gives the hole depth.
    cairo_pattern_t* p = cairo_pattern_create_radial(h[0] + h[2] * 0.3, h[1] + h[2] * 0.3, 0, h[0], h[1], h[2]);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.05, 0.02, 0.08, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.25, 0.08, 0.25, 1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Draw::StrokeKeep(cr, c.Lighter(0.4), std::fmax(px, 0.015));
  }
  cairo_new_path(cr);
}

void BallStyle::Soccer(cairo_t* cr, double px) {
  const Color white = kKeys[7], black = Color::Hex(0x22222a);
  Ball(cr, px, white, 0.2, 0.3);
  ClipBody(cr, px);
  // A central pentagon and the five around it, foreshortened on the sphere.
  const double R = BodyRadius(px);
  auto project = [&](double lat, double lon, double& x, double& y) {
    x = R * std::cos(lat) * std::sin(lon);
    y = -R * std::sin(lat);
  };
  cairo_new_path(cr);
  Draw::Polygon(cr, 0, 0, 0.3, 5);
  Draw::FillKeep(cr, black);
  cairo_new_path(cr);
  for (int k = 0; k < 5; ++k) {
    const double a = k * 2 * kPi / 5;
    // Centre of an outer pentagon, 63 degrees from the middle one.
    const double d = std::sin(63.0 * kPi / 180) * R;
    const double cx = d * std::sin(a + kPi / 5 * 5), cy = -d * std::cos(a + kPi / 5 * 5);
    const double ang = std::atan2(cy, cx);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Turns the local x axis outwards from the ball's centre, so the scale below flattens the
    // pentagon only along that direction, to 0.454 * 1.1, about half.
    cairo_rotate(cr, ang);
    cairo_scale(cr, std::cos(63.0 * kPi / 180) * 1.1, 1);
    Draw::Polygon(cr, 0, 0, 0.3, 5, kPi / 2);
    // Cairo has already transformed the path's points, so restoring the matrix before the fill
    // leaves the flattened shape intact.
    cairo_restore(cr);
    Draw::FillKeep(cr, black);
    cairo_new_path(cr);
    // Seams from the middle pentagon's corners to the outer ones.
    const double va = -kPi / 2 + (k + 0.5) * 2 * kPi / 5;
    cairo_move_to(cr, 0.3 * std::cos(va - kPi / 5) * 1.0, 0.3 * std::sin(va - kPi / 5));
    cairo_line_to(cr, 0.58 * std::cos(va - kPi / 5), 0.58 * std::sin(va - kPi / 5));
  }
  Draw::StrokeKeep(cr, Color(0.5, 0.5, 0.55, 0.8), std::fmax(px, 0.015));
  cairo_new_path(cr);
  (void)project;
  Draw::Circle(cr, 0, 0, 1);
  Draw::CoreShadow(cr, 0, 0, R, Color::Hex(0x202040), 0.45);
  cairo_restore(cr);
  Finish(cr, px, Color::Hex(0x9a9aa8), 0.7, 0.25);
}

void BallStyle::Basketball(cairo_t* cr, double px) {
  const Color c = kKeys[8];
  Ball(cr, px, c, 0.35, 0.4);
  ClipBody(cr, px);
  Rng rng(99);
  for (int i = 0; i < 260; ++i) {
    const double a = rng.Range(0, 2 * kPi), d = std::sqrt(rng.Unit());
    Draw::Circle(cr, d * std::cos(a), d * std::sin(a), 0.012);
    Draw::FillKeep(cr, c.Darker(0.3).WithAlpha(0.35));
    cairo_new_path(cr);
  }
  const double w = std::fmax(2 * px, 0.035);
  const Color line = Color::Hex(0x2a1408);
  // The four lines are separate sub-paths of one stroke. Their control points bend them: the left
  // one passes x = -0.45 at mid height and the right one x = 0.5.
  cairo_move_to(cr, -1, 0);
  cairo_curve_to(cr, -0.4, 0.12, 0.4, 0.12, 1, 0);
  cairo_move_to(cr, 0.05, -1);
  cairo_curve_to(cr, -0.1, -0.4, -0.1, 0.4, 0.05, 1);
  cairo_move_to(cr, -0.75, -0.75);
  cairo_curve_to(cr, -0.35, -0.4, -0.35, 0.4, -0.75, 0.75);
  cairo_move_to(cr, 0.8, -0.7);
  cairo_curve_to(cr, 0.4, -0.4, 0.4, 0.4, 0.8, 0.7);
  Draw::StrokeKeep(cr, line, w);
  cairo_new_path(cr);
  cairo_restore(cr);
  Finish(cr, px, c, 0.5, 0.25);
}

void BallStyle::BeachBall(cairo_t* cr, double px) {
  const Color colors[6] = {kKeys[9],
                           Color::Hex(0xfbfbf6),
                           Color::Hex(0x2f8ff0),
                           Color::Hex(0xffd23a),
                           Color::Hex(0xfbfbf6),
                           Color::Hex(0x3cc46a)};
  Ball(cr, px, colors[1], 0.2, 0.2);
  ClipBody(cr, px);
  // Six gores meeting at a pole seen a little from above.
  const double poleX = -0.12, poleY = -0.2;
  for (int k = 0; k < 6; ++k) {
    const double a0 = k * kPi / 3, a1 = (k + 1) * kPi / 3;
    cairo_new_path(cr);
    cairo_move_to(cr, poleX, poleY);
    for (int s = 0; s <= 10; ++s) {
      const double a = a0 + (a1 - a0) * s / 10;
      // The rim points lie on a circle round the origin, not round the pole, so the six gores
      // differ in size. Radius 1.2 keeps the straight pieces outside the ball, where the clip
      // trims them.
      cairo_line_to(cr, 1.2 * std::cos(a), 1.2 * std::sin(a));
    }
    cairo_close_path(cr);
    Draw::FillKeep(cr, colors[k]);
  }
  cairo_new_path(cr);
  // The small cap covers the point where all six gores meet.
  Draw::Circle(cr, poleX, poleY, 0.14);
  Draw::FillBall(cr, poleX, poleY, 0.14, Color::Hex(0xfbfbf6), 0.3, 0.2);
  Draw::StrokeKeep(cr, Color::Hex(0xb0b0b8), std::fmax(px, 0.015));
  cairo_new_path(cr);
  Draw::Circle(cr, 0, 0, 1);
  Draw::CoreShadow(cr, 0, 0, BodyRadius(px), Color::Hex(0x301040), 0.45);
  cairo_restore(cr);
  Finish(cr, px, Color::Hex(0xc04050), 0.9, 0.3);
}

void BallStyle::DiscoBall(cairo_t* cr, double px) {
  const Color c = kKeys[10];
  Ball(cr, px, c, 0.3, 0.45);
  ClipBody(cr, px);
  // Mirror tiles on latitude rows, each catching the light differently.
  Rng rng(1111);
  const double R = BodyRadius(px);
  const int rows = 14;
  for (int i = 0; i < rows; ++i) {
    const double lat0 = -kPi / 2 + kPi * i / rows, lat1 = -kPi / 2 + kPi * (i + 1) / rows;
    const double ring = std::cos((lat0 + lat1) / 2);
    // Rows near the poles get fewer tiles because their ring is shorter: the two next to the
    // equator get 28, while the outermost would get 3 and are raised to 4.
    const int cols = std::max(4, static_cast<int>(std::lround(rows * 2 * ring)));
    for (int j = 0; j < cols; ++j) {
      const double lon0 = -kPi / 2 + kPi * j / cols, lon1 = -kPi / 2 + kPi * (j + 1) / cols;
      const double g = 0.004;
      auto pt = [&](double lat, double lon) {
        // Projects a point of the front half straight onto the picture plane; negative latitudes
        // are at the top. The inset g leaves thin gaps through which the base ball shows.
        cairo_line_to(cr, R * std::cos(lat) * std::sin(lon), R * std::sin(lat));
      };
      cairo_new_path(cr);
      pt(lat0 + g, lon0 + g);
      pt(lat0 + g, lon1 - g);
      pt(lat1 - g, lon1 - g);
      pt(lat1 - g, lon0 + g);
      cairo_close_path(cr);
      // Largest, at 1, for a tile whose middle is at latitude and longitude -0.6, so the upper
      // left is brightest. There t is 0.9 before the random change of up to 0.25.
      const double facing = std::cos((lat0 + lat1) / 2 + 0.6) * std::cos((lon0 + lon1) / 2 + 0.6);
      double t = std::fmin(1, std::fmax(0, 0.35 + 0.55 * facing + rng.Range(-0.25, 0.25)));
      // The tile goes from dark slate to the key colour, reached at t of about 0.77, and is mixed
      // with white above 0.75: t = 0.9 gives the full key colour with 0.45 white.
      Color tile =
          Color::Hex(0x4a5470).Mix(c, t * 1.3 > 1 ? 1 : t * 1.3).Mix(Color(1, 1, 1), std::fmax(0, t - 0.75) * 3);
      if (rng.Unit() < 0.08) tile = tile.Mix(Color::Hsv(rng.Range(0, 360), 0.5, 1), 0.5);
      Draw::FillKeep(cr, tile);
    }
  }
  cairo_new_path(cr);
  cairo_restore(cr);
  Finish(cr, px, Color::Hex(0x7a86a8), 0.6, 0.2);
  const double glints[3][3] = {{-0.42, -0.45, 0.2}, {0.35, -0.2, 0.1}, {-0.1, 0.45, 0.12}};
  for (const auto& g : glints) {
    cairo_new_path(cr);
    Draw::Star(cr, g[0], g[1], g[2], g[2] * 0.16, 4);
    Draw::FillKeep(cr, Color(1, 1, 1, 0.95));
  }
  cairo_new_path(cr);
}

}  // namespace ContentGen
