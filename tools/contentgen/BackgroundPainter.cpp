/*
 * Paints the backdrop, the bottom and the side decorations of the backgrounds with cairo, choosing
 * the scene by index, and the challenge box's backdrop and bottom. The helpers at the top draw
 * single elements such as gradients, hills and props; the public methods layer them from back to
 * front, so the order of calls is the depth order. They share one cairo context, whose path, clip,
 * dash and fill rule carry over from one call to the next. Shapes therefore start with a fresh
 * path, and changed state is put back after use. Random details come from generators with fixed
 * seeds.
 */
#include "tools/contentgen/BackgroundPainter.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Short names for the backdrop's size; the scene helpers below spread their shapes over this
// width.
constexpr double W = BackgroundPainter::kBackdropW;
constexpr double H = BackgroundPainter::kBackdropH;

using Stops = std::initializer_list<std::pair<double, uint32_t>>;

// Stop positions run from 0 to 1 over the height of the rectangle, not of the picture: with y 100
// and h 200, a stop at 0.5 lies at 150.
void Vertical(cairo_t* cr, double x, double y, double w, double h, Stops stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  for (const auto& [at, rgb] : stops) {
    const Color c = Color::Hex(rgb);
    cairo_pattern_add_color_stop_rgb(p, at, c.r, c.g, c.b);
  }
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // Cairo keeps its own reference to the source, so releasing this one right away is correct;
  // leaving it out would leak a pattern on each call.
  cairo_pattern_destroy(p);
}

// The strength falls quickly at first and then slowly: with alpha 0.8 it is 0.36 at 0.4 of the
// radius and 0 at the rim, so no edge shows. Any path the caller was building is discarded.
void Glow(cairo_t* cr, double x, double y, double r, const Color& c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_new_path(cr);
  Draw::Circle(cr, x, y, r);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Strokes the path that is still current, so it has to follow the fill directly, before the next
// cairo_new_path. Half the line's width falls inside the shape.
void Outline(cairo_t* cr, const Color& c, double width = 5) { Draw::StrokeKeep(cr, c.Darker(0.5), width); }

void Cloud(cairo_t* cr, double x, double y, double s, double alpha = 0.95) {
  // Each row is an x offset, a y offset and a radius, in units of s. The cloud reaches 1.4 * s to
  // the left of x and 1.35 * s to the right.
  const double puffs[5][3] = {
      {-0.9, 0.15, 0.5}, {-0.35, -0.2, 0.65}, {0.3, -0.25, 0.7}, {0.85, 0.1, 0.5}, {0, 0.2, 0.6}};
  cairo_new_path(cr);
  for (const auto& p : puffs) Draw::Circle(cr, x + p[0] * s, y + p[1] * s, p[2] * s);
  // The puffs overlap, and the winding rule merges them into one shape; the even-odd rule would
  // cut holes where two of them cross.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y - s, 0, y + s * 0.8);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.86, 0.92, 1, alpha);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// A silhouette of rolling hills from height `base` down to `bottom`.
void Hills(cairo_t* cr, double base, double amp, double bottom, const Color& c, uint64_t seed, double width = W) {
  Rng rng(seed);
  // These four draws shape the whole ridge, so changing their order or ranges changes the hills of
  // every seed.
  const double p1 = rng.Range(0, 6), p2 = rng.Range(0, 6), f1 = rng.Range(1.5, 2.5), f2 = rng.Range(3.5, 5.5);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, bottom);
  for (int i = 0; i <= 60; ++i) {
    // u covers one full turn across the width. The slow wave makes 0.75 to 1.25 swings over that
    // distance, the fast one 1.75 to 2.75.
    const double x = width * i / 60.0, u = x / width * 2 * kPi;
    cairo_line_to(cr, x, base - amp * (0.6 * std::sin(u * f1 / 2 + p1) + 0.4 * std::sin(u * f2 / 2 + p2)));
  }
  cairo_line_to(cr, width, bottom);
  cairo_close_path(cr);
  // The weights 0.6 and 0.4 add up to 1, so the ridge never leaves base plus or minus amp: base
  // 1420 with amp 70 stays between 1350 and 1490. The gradient can therefore start at base - amp.
  Draw::FillLinear(cr, 0, base - amp, 0, bottom, c.Lighter(0.12), c.Darker(0.12));
  cairo_new_path(cr);
}

void Stars(cairo_t* cr, uint64_t seed, int count, double y0, double y1, const Color& c) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double x = rng.Range(0, W), y = rng.Range(y0, y1), s = rng.Range(2, 6);
    cairo_new_path(cr);
    // Stars with s above 5 become four-pointed with a halo, the others plain dots. Only the dots
    // draw one more random number, so moving this limit also shifts the stars that come after.
    if (s > 5) {
      Draw::Star(cr, x, y, s * 2.6, s * 0.5, 4);
      Draw::FillKeep(cr, c.WithAlpha(0.9));
      cairo_new_path(cr);
      Glow(cr, x, y, s * 4, c, 0.25);
    } else {
      Draw::Circle(cr, x, y, s * 0.6);
      Draw::FillKeep(cr, c.WithAlpha(rng.Range(0.4, 0.9)));
    }
  }
  cairo_new_path(cr);
}

void Rays(cairo_t* cr, double cx, double cy, int count, double length, const Color& c, double alpha, double phase = 0) {
  for (int i = 0; i < count; ++i) {
    // The circle is cut into twice as many equal slices as there are rays, and every second one
    // stays empty. With 16 rays, each ray and each gap is 11.25 degrees wide.
    const double a0 = phase + i * 2 * kPi / count, a1 = a0 + kPi / count;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + length * std::cos(a0), cy + length * std::sin(a0));
    cairo_line_to(cr, cx + length * std::cos(a1), cy + length * std::sin(a1));
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, length);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    // Fading to zero at the full length hides the straight outer edge of the triangle.
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

void Bubbles(cairo_t* cr, uint64_t seed, int count, double y0, double y1) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double x = rng.Range(0, W), y = rng.Range(y0, y1), r = rng.Range(6, 26);
    cairo_new_path(cr);
    Draw::Circle(cr, x, y, r);
    Draw::FillKeep(cr, Color(1, 1, 1, 0.12));
    // The rim grows with the bubble but is at least 2 units wide: a radius of 26 gives 3.12, while
    // one of 10 would give 1.2 and is raised to 2.
    Draw::StrokeKeep(cr, Color(1, 1, 1, 0.5), std::fmax(2, r * 0.12));
    cairo_new_path(cr);
    // A small highlight towards the upper left, at the same relative spot in every bubble.
    Draw::Circle(cr, x - r * 0.35, y - r * 0.35, r * 0.22);
    Draw::FillKeep(cr, Color(1, 1, 1, 0.8));
  }
  cairo_new_path(cr);
}

void Vignette(cairo_t* cr, const Color& c, double alpha) {
  // The centre is clear up to 0.3 * H; from there the tint grows to full alpha at 0.75 * H and
  // keeps that value further out, as cairo extends a gradient's last colour.
  cairo_pattern_t* p = cairo_pattern_create_radial(W / 2, H * 0.45, H * 0.3, W / 2, H * 0.45, H * 0.75);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, alpha);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, W, H);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// ---- props for the bottoms and decorations ----

void GrassEdge(cairo_t* cr, double y, double w, const Color& c, uint64_t seed) {
  Rng rng(seed);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, y + 40);
  // One blade every 18 units. With a height of 22 to 52, the tips lie 6 to 36 units above y, and
  // the strip's lower edge is 40 below it, which lets a band of ground tuck in underneath.
  for (double x = 0; x <= w; x += 18) {
    const double h = rng.Range(22, 52);
    cairo_line_to(cr, x, y + 16);
    cairo_line_to(cr, x + 7, y + 16 - h);
    cairo_line_to(cr, x + 14, y + 16);
  }
  cairo_line_to(cr, w, y + 40);
  cairo_close_path(cr);
  Draw::FillLinear(cr, 0, y - 40, 0, y + 40, c.Lighter(0.25), c);
  cairo_new_path(cr);
}

// The point (x, y) is the foot of the stem and the head sits at y - stem, so s sizes the bloom
// while stem sets the height on its own.
void Flower(cairo_t* cr, double x, double y, double s, const Color& petal, double stem) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x - s * 0.2, y - stem * 0.4, x + s * 0.2, y - stem * 0.7, x, y - stem);
  Draw::StrokeKeep(cr, Color::Hex(0x3f8f2a), s * 0.16);
  cairo_new_path(cr);
  Draw::Leaf(cr, x, y - stem * 0.3, x + s * 0.9, y - stem * 0.55, s * 0.45);
  Draw::FillKeep(cr, Color::Hex(0x55b33a));
  Outline(cr, Color::Hex(0x55b33a), 3);
  cairo_new_path(cr);
  for (int i = 0; i < 5; ++i) {
    // Five petals, 72 degrees apart, collected in one path so that a single ball shading runs
    // across the whole bloom.
    const double a = i * 2 * kPi / 5;
    Draw::Circle(cr, x + s * 0.42 * std::cos(a), y - stem + s * 0.42 * std::sin(a), s * 0.38);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  Draw::FillBall(cr, x, y - stem, s * 0.8, petal, 0.35, 0.3);
  Outline(cr, petal, 3);
  cairo_new_path(cr);
  // The centre comes last to cover the place where the petals meet.
  Draw::Circle(cr, x, y - stem, s * 0.25);
  Draw::FillBall(cr, x, y - stem, s * 0.25, Color::Hex(0xffd23a), 0.4, 0.3);
  cairo_new_path(cr);
}

void Mushroom(cairo_t* cr, double x, double y, double s, const Color& cap) {
  cairo_new_path(cr);
  Draw::RoundRect(cr, x - s * 0.22, y - s * 0.75, s * 0.44, s * 0.75, s * 0.15);
  Draw::FillLinear(cr, x - s * 0.2, 0, x + s * 0.2, 0, Color::Hex(0xfff6e6), Color::Hex(0xe8d6bc));
  Outline(cr, Color::Hex(0xc8b090), 4);
  cairo_new_path(cr);
  // The cap's lower corners are at 0.65 * s and the stem reaches up to 0.75 * s, so the cap, drawn
  // second, hides the stem's top.
  cairo_move_to(cr, x - s * 0.7, y - s * 0.65);
  cairo_curve_to(cr, x - s * 0.7, y - s * 1.45, x + s * 0.7, y - s * 1.45, x + s * 0.7, y - s * 0.65);
  cairo_curve_to(cr, x + s * 0.3, y - s * 0.55, x - s * 0.3, y - s * 0.55, x - s * 0.7, y - s * 0.65);
  cairo_close_path(cr);
  Draw::FillBall(cr, x, y - s * 0.95, s * 0.75, cap, 0.45, 0.35);
  Outline(cr, cap, 4);
  cairo_new_path(cr);
  // Each spot is an x offset, a y offset and a radius, all in units of s from the foot.
  const double dots[4][3] = {{-0.35, -0.9, 0.12}, {0.1, -1.1, 0.14}, {0.4, -0.82, 0.1}, {-0.05, -0.78, 0.08}};
  for (const auto& d : dots) {
    Draw::Circle(cr, x + d[0] * s, y + d[1] * s, d[2] * s);
    Draw::FillKeep(cr, Color(1, 1, 1, 0.92));
    cairo_new_path(cr);
  }
}

void Pine(cairo_t* cr, double x, double y, double s, bool snow) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x - s * 0.08, y - s * 0.25, s * 0.16, s * 0.25);
  Draw::FillKeep(cr, Color::Hex(0x7a4a26));
  cairo_new_path(cr);
  const Color green = Color::Hex(0x2f8a4a);
  for (int k = 0; k < 3; ++k) {
    // The tiers go from bottom to top, each narrower and painted over the one below: the half
    // widths are 0.5, 0.38 and 0.26 of s. The highest tip is at 1.33 * s, so a tree of size 200 is
    // 266 units tall.
    const double top = y - s * (0.55 + k * 0.33), base = y - s * (0.2 + k * 0.3), half = s * (0.5 - k * 0.12);
    cairo_new_path(cr);
    cairo_move_to(cr, x, top - s * 0.12);
    cairo_line_to(cr, x + half, base);
    cairo_curve_to(cr, x + half * 0.3, base + s * 0.05, x - half * 0.3, base + s * 0.05, x - half, base);
    cairo_close_path(cr);
    Draw::FillLinear(cr, x - half, 0, x + half, 0, green.Lighter(0.15), green.Darker(0.2));
    Outline(cr, green, 4);
    if (snow) {
      cairo_new_path(cr);
      cairo_move_to(cr, x, top - s * 0.12);
      // The snow starts from the tier's own tip and ends about halfway down its sides, with an
      // uneven lower edge.
      cairo_line_to(cr, x + half * 0.5, top + (base - top) * 0.45);
      cairo_curve_to(cr, x + half * 0.2, top + (base - top) * 0.6, x - half * 0.2, top + (base - top) * 0.4,
                     x - half * 0.5, top + (base - top) * 0.5);
      cairo_close_path(cr);
      Draw::FillKeep(cr, Color::Hex(0xffffff));
    }
  }
  cairo_new_path(cr);
}

void Rock(cairo_t* cr, double x, double y, double s, const Color& c) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - s, y);
  cairo_curve_to(cr, x - s, y - s * 0.8, x - s * 0.3, y - s, x + s * 0.2, y - s * 0.9);
  // Both curves end at height y, so closing the path gives the rock a flat base from x - s to x +
  // s.
  cairo_curve_to(cr, x + s * 0.9, y - s * 0.75, x + s, y - s * 0.3, x + s, y);
  cairo_close_path(cr);
  Draw::FillBall(cr, x, y - s * 0.5, s, c, 0.3, 0.35);
  Outline(cr, c, 4);
  cairo_new_path(cr);
}

void Starfish(cairo_t* cr, double x, double y, double s, const Color& c, double angle) {
  cairo_new_path(cr);
  Draw::SoftStar(cr, x, y, s, s * 0.45, 5, angle);
  Draw::FillBall(cr, x, y, s, c, 0.4, 0.3);
  Outline(cr, c, 4);
  cairo_new_path(cr);
  for (int i = 0; i < 5; ++i) {
    // Subtracting a quarter turn points the first row of dots straight up when angle is 0. Each
    // arm gets two dots, at 0.3 * s and 0.6 * s from the middle.
    const double a = angle - kPi / 2 + i * 2 * kPi / 5;
    for (int k = 1; k <= 2; ++k) {
      Draw::Circle(cr, x + s * 0.3 * k * std::cos(a), y + s * 0.3 * k * std::sin(a), s * 0.06);
      Draw::FillKeep(cr, c.Lighter(0.5));
      cairo_new_path(cr);
    }
  }
}

void Shell(cairo_t* cr, double x, double y, double s, const Color& c) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x - s * 1.3, y - s * 0.2, x - s * 0.9, y - s * 1.3, x, y - s * 1.2);
  cairo_curve_to(cr, x + s * 0.9, y - s * 1.3, x + s * 1.3, y - s * 0.2, x, y);
  cairo_close_path(cr);
  Draw::FillBall(cr, x, y - s * 0.6, s, c, 0.4, 0.3);
  Outline(cr, c, 4);
  cairo_new_path(cr);
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, x, y - s * 0.05);
    // The ribs fan out from the hinge and get shorter towards the sides: the middle one ends 1.05
    // * s above y, the outermost ones 0.75 * s, following the rounded rim.
    cairo_line_to(cr, x + i * s * 0.36, y - s * 1.05 + std::abs(i) * s * 0.15);
  }
  Draw::StrokeKeep(cr, c.Darker(0.3), 3);
  cairo_new_path(cr);
}

void Coral(cairo_t* cr, double x, double y, double s, const Color& c, uint64_t seed) {
  Rng rng(seed);
  cairo_new_path(cr);
  // A std::function, because the lambda has to call itself by name. Angle 0 points straight up,
  // and depth counts down to 0, where the branching stops.
  std::function<void(double, double, double, double, int)> branch = [&](double bx, double by, double a, double len,
                                                                        int depth) {
    const double ex = bx + len * std::sin(a), ey = by - len * std::cos(a);
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, ex, ey);
    if (depth > 0) {
      // The whole left side is grown before the right one, and both take from the same generator,
      // so a change in depth alters the random angles of the right side too.
      branch(ex, ey, a - rng.Range(0.3, 0.6), len * 0.7, depth - 1);
      branch(ex, ey, a + rng.Range(0.3, 0.6), len * 0.7, depth - 1);
    }
  };
  // Depth 3 gives 1 + 2 + 4 + 8 = 15 segments. With s at 150 the trunk is 67.5 long and each level
  // has 0.7 of the length before it.
  branch(x, y, 0, s * 0.45, 3);
  // The whole coral is one path, stroked first wide and dark, then narrower in its colour.
  // Stroking branch by branch would show dark edges across the joints.
  Draw::StrokeKeep(cr, c.Darker(0.45), s * 0.17);
  Draw::StrokeKeep(cr, c, s * 0.12);
  cairo_new_path(cr);
}

void Seaweed(cairo_t* cr, double x, double y, double s, const Color& c) {
  // Three strands whose sway is shifted by k, so they don't run parallel. The outer two are 15%
  // shorter: with s at 190, about 168 units against 198.
  for (int k = -1; k <= 1; ++k) {
    cairo_new_path(cr);
    const double bx = x + k * s * 0.18;
    cairo_move_to(cr, bx, y);
    for (int i = 1; i <= 8; ++i)
      cairo_line_to(cr, bx + std::sin(i * 0.9 + k) * s * 0.12, y - i * s * 0.13 * (1 - 0.15 * std::abs(k)));
    Draw::StrokeKeep(cr, c.Darker(0.4), s * 0.13);
    Draw::StrokeKeep(cr, c, s * 0.09);
  }
  cairo_new_path(cr);
}

void Lollipop(cairo_t* cr, double x, double y, double s, const Color& a, const Color& b) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y - s * 1.6);
  Draw::StrokeKeep(cr, Color::Hex(0xd8c8b8), s * 0.14);
  Draw::StrokeKeep(cr, Color::Hex(0xfffaf2), s * 0.09);
  cairo_new_path(cr);
  const double cy = y - s * 1.9;
  Draw::Circle(cr, x, cy, s * 0.6);
  Draw::FillKeep(cr, b);
  cairo_save(cr);
  // The clip keeps the swirl inside the disc. Since it can only be widened again by a restore, the
  // save before it is needed.
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i <= 30; ++i) {
      // Each arm runs outwards along one spiral and back along a second one, 0.7 radians ahead.
      // The twist reaches 3 radians at the rim, where r is 0.6 * s. Arms start a quarter turn
      // apart, so the second colour shows between them.
      const double r = s * 0.6 * i / 30, ang = k * kPi / 2 + r / s * 5;
      cairo_line_to(cr, x + r * std::cos(ang), cy + r * std::sin(ang));
    }
    for (int i = 30; i >= 0; --i) {
      const double r = s * 0.6 * i / 30, ang = k * kPi / 2 + 0.7 + r / s * 5;
      cairo_line_to(cr, x + r * std::cos(ang), cy + r * std::sin(ang));
    }
    cairo_close_path(cr);
  }
  Draw::FillKeep(cr, a);
  cairo_restore(cr);
  cairo_new_path(cr);
  // The circle is built again after the clip is gone; with the clip on, the outer half of the
  // outline would be cut off.
  Draw::Circle(cr, x, cy, s * 0.6);
  Outline(cr, a, 4);
  cairo_new_path(cr);
  Draw::Ellipse(cr, x - s * 0.25, cy - s * 0.28, s * 0.16, s * 0.09, -0.7);
  Draw::FillKeep(cr, Color(1, 1, 1, 0.7));
  cairo_new_path(cr);
}

void Pumpkin(cairo_t* cr, double x, double y, double s) {
  const Color c = Color::Hex(0xff8a1f);
  // The lobes are painted from left to right, each covering part of the one before it. The lighter
  // middle lobe is thus partly hidden by its right-hand neighbour. In all the body reaches 0.94 *
  // s to either side of x.
  for (int k = -2; k <= 2; ++k) {
    cairo_new_path(cr);
    Draw::Ellipse(cr, x + k * s * 0.28, y - s * 0.5, s * 0.38, s * 0.5);
    Draw::FillBall(cr, x + k * s * 0.28, y - s * 0.55, s * 0.5, k == 0 ? c.Lighter(0.1) : c, 0.35, 0.3);
    Outline(cr, c, 4);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, x, y - s * 0.95);
  cairo_curve_to(cr, x, y - s * 1.2, x + s * 0.15, y - s * 1.25, x + s * 0.25, y - s * 1.3);
  Draw::StrokeKeep(cr, Color::Hex(0x3a5a1a), s * 0.16);
  Draw::StrokeKeep(cr, Color::Hex(0x6a8a2a), s * 0.1);
  cairo_new_path(cr);
}

void Crystal(cairo_t* cr, double x, double y, double s, const Color& c, double tilt) {
  cairo_save(cr);
  // Moving the origin to the foot before rotating makes the crystal lean around its base, so it
  // stays on the ground at any tilt.
  cairo_translate(cr, x, y);
  cairo_rotate(cr, tilt);
  cairo_new_path(cr);
  cairo_move_to(cr, -s * 0.3, 0);
  cairo_line_to(cr, -s * 0.32, -s * 1.2);
  cairo_line_to(cr, 0, -s * 1.6);
  cairo_line_to(cr, s * 0.32, -s * 1.2);
  cairo_line_to(cr, s * 0.3, 0);
  cairo_close_path(cr);
  Draw::FillLinear(cr, -s * 0.3, 0, s * 0.3, 0, c.Lighter(0.45), c.Darker(0.25));
  Outline(cr, c, 4);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -s * 1.6);
  cairo_line_to(cr, 0, 0);
  Draw::StrokeKeep(cr, Color(1, 1, 1, 0.45), 3);
  cairo_new_path(cr);
  cairo_restore(cr);
  // Drawn after the restore, in the caller's coordinates: the halo sits straight above the foot
  // and doesn't lean with the crystal.
  Glow(cr, x, y - s * 0.8, s * 1.4, c.Lighter(0.4), 0.25);
}

void Lantern(cairo_t* cr, double x, double y, double s) {
  const Color stone = Color::Hex(0xb8b0c8);
  cairo_new_path(cr);
  Draw::RoundRect(cr, x - s * 0.15, y - s * 0.9, s * 0.3, s * 0.9, 6);
  Draw::FillBall(cr, x, y - s * 0.5, s * 0.5, stone, 0.3, 0.3);
  Outline(cr, stone, 4);
  cairo_new_path(cr);
  Draw::RoundRect(cr, x - s * 0.32, y - s * 1.35, s * 0.64, s * 0.45, 10);
  Draw::FillBall(cr, x, y - s * 1.1, s * 0.6, stone, 0.3, 0.3);
  Outline(cr, stone, 4);
  cairo_new_path(cr);
  Draw::RoundRect(cr, x - s * 0.16, y - s * 1.28, s * 0.32, s * 0.3, 6);
  Draw::FillKeep(cr, Color::Hex(0xffe08a));
  cairo_new_path(cr);
  // The light is painted before the roof, which then covers the upper part of the glow.
  Glow(cr, x, y - s * 1.13, s * 0.7, Color::Hex(0xffd060), 0.45);
  cairo_new_path(cr);
  cairo_move_to(cr, x - s * 0.55, y - s * 1.35);
  cairo_curve_to(cr, x - s * 0.2, y - s * 1.7, x + s * 0.2, y - s * 1.7, x + s * 0.55, y - s * 1.35);
  cairo_close_path(cr);
  Draw::FillBall(cr, x, y - s * 1.5, s * 0.6, stone.Darker(0.1), 0.3, 0.3);
  Outline(cr, stone, 4);
  cairo_new_path(cr);
}

void Snowman(cairo_t* cr, double x, double y, double s) {
  const Color snow = Color::Hex(0xf4f9ff);
  // Each pair is the height of a ball's centre and its radius, in units of s. The lower ball, 0.55
  // and 0.55, rests on y; the upper one spans 0.95 to 1.75 and overlaps it slightly.
  for (const auto& b : {std::pair{0.55, 0.55}, std::pair{1.35, 0.4}}) {
    cairo_new_path(cr);
    Draw::Circle(cr, x, y - b.first * s, b.second * s);
    Draw::FillBall(cr, x, y - b.first * s, b.second * s, snow, 0.3, 0.25);
    Outline(cr, Color::Hex(0xa8c0e0), 4);
  }
  cairo_new_path(cr);
  Draw::Circle(cr, x - s * 0.13, y - s * 1.42, s * 0.05);
  Draw::Circle(cr, x + s * 0.13, y - s * 1.42, s * 0.05);
  Draw::FillKeep(cr, Color::Hex(0x2a2a3a));
  cairo_new_path(cr);
  cairo_move_to(cr, x, y - s * 1.32);
  cairo_line_to(cr, x + s * 0.3, y - s * 1.27);
  cairo_line_to(cr, x, y - s * 1.24);
  cairo_close_path(cr);
  Draw::FillKeep(cr, Color::Hex(0xff8a1f));
  cairo_new_path(cr);
  // The scarf lies over the place where the two balls overlap, so it has to come after both.
  cairo_move_to(cr, x - s * 0.4, y - s * 1.05);
  cairo_curve_to(cr, x - s * 0.1, y - s * 0.95, x + s * 0.1, y - s * 0.95, x + s * 0.4, y - s * 1.05);
  Draw::StrokeKeep(cr, Color::Hex(0xe0263a), s * 0.12);
  cairo_new_path(cr);
}

void CandyCane(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y - s * 1.5);
  // The arc starts exactly at the top of the stick and, with y pointing down, passes over the top
  // to the right-hand side, so line and hook form one unbroken stroke.
  cairo_arc(cr, x + s * 0.3, y - s * 1.5, s * 0.3, kPi, 2 * kPi);
  Draw::StrokeKeep(cr, Color::Hex(0xb01020), s * 0.26);
  Draw::StrokeKeep(cr, Color::Hex(0xffffff), s * 0.2);
  const double dash[2] = {s * 0.16, s * 0.16};
  // Red dashes over the white stroke make the stripes, with dash and gap of equal length.
  cairo_set_dash(cr, dash, 2, 0);
  Draw::StrokeKeep(cr, Color::Hex(0xe0263a), s * 0.2);
  // The dash pattern stays in the context, so without this reset later outlines would come out
  // dashed.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_new_path(cr);
}

void Petals(cairo_t* cr, uint64_t seed, int count, double y0, double y1, double size) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double x = rng.Range(0, W), y = rng.Range(y0, y1), a = rng.Range(0, 2 * kPi), s = size * rng.Range(0.6, 1.2);
    cairo_new_path(cr);
    Draw::Petal(cr, x, y, 0, s, s * 0.8, a, 0.6);
    Draw::FillKeep(cr, Color::Hex(0xffc2d9).WithAlpha(0.9));
    Draw::StrokeKeep(cr, Color::Hex(0xf08ab0).WithAlpha(0.8), 2);
  }
  cairo_new_path(cr);
}

// A soft plank or layer band across the bottom.
void Band(cairo_t* cr, double y, double h, const Color& top, const Color& bottom, double w = W) {
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, y, w, h);
  Draw::FillLinear(cr, 0, y, 0, y + h, top, bottom);
  cairo_new_path(cr);
}

// In the bottom pictures the floor's surface lies at kFloor. Shapes with a smaller y, such as
// grass tips, stand up above it.
constexpr double kFloor = BackgroundPainter::kLip;
constexpr double kBw = BackgroundPainter::kBottomW;
constexpr double kBh = BackgroundPainter::kBottomH;
constexpr double kDw = BackgroundPainter::kDecoW;
constexpr double kDh = BackgroundPainter::kDecoH;

// The floor's front face: a body colour with a highlighted top and a darker base.
void FloorBody(cairo_t* cr, const Color& c, double from = kFloor) {
  // Callers shift the start to suit the scene: kFloor - 10 raises the surface, while kFloor + 20
  // leaves room for a strip of grass.
  Band(cr, from, kBh - from, c.Lighter(0.08), c.Darker(0.3), kBw);
  // Painted second, as it covers the first 10 units of the body with the bright edge.
  Band(cr, from, 10, c.Lighter(0.35), c.Lighter(0.15), kBw);
}

// One colour for each background, in index order. Leaving out an entry would still compile and
// give black for the last index.
const uint32_t kTints[BackgroundPainter::kCount] = {0xf5b26b, 0x6cc24a, 0x3fc1e8, 0x4a3a8a, 0x1a9ac8, 0xff8fc0,
                                                    0x4f9a3a, 0x9fd8f5, 0xff8a5a, 0x5a3aa8, 0xf7a8c8};
}  // namespace

// Wraps large indexes round, unlike the painting methods, which send them to their default case.
Color BackgroundPainter::Tint(int index) { return Color::Hex(kTints[index % kCount]); }

void BackgroundPainter::Backdrop(cairo_t* cr, int index) {
  // The seed depends on the index, so scenes don't share a sequence: index 2 starts from 15435.
  // Within a scene, adding or removing a draw shifts everything random that follows.
  Rng rng(static_cast<uint64_t>(index) * 7717 + 1);
  switch (index) {
    case 0: {  // Warm kitchen gingham.
      Vertical(cr, 0, 0, W, H, {{0, 0xfff6e4}, {1, 0xffe1b6}});
      // Gingham: where a band crosses another the colour deepens.
      for (int i = 0; i < 14; ++i) {
        cairo_new_path(cr);
        cairo_rectangle(cr, i * 90.0 - 10, 0, 45, H);
        // At alpha 0.12 a single band covers 12%, and a crossing covers 1 - 0.88 * 0.88, about
        // 23%.
        Draw::FillKeep(cr, Color::Hex(0xf59a5a).WithAlpha(0.12));
      }
      for (int i = 0; i < 22; ++i) {
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, i * 90.0 - 20, W, 45);
        Draw::FillKeep(cr, Color::Hex(0xf59a5a).WithAlpha(0.12));
      }
      cairo_new_path(cr);
      for (int i = 0; i < 12; ++i) {
        Draw::Heart(cr, rng.Range(60, W - 60), rng.Range(100, 1300), rng.Range(30, 55));
        Draw::FillKeep(cr, Color::Hex(0xffb07a).WithAlpha(0.25));
        cairo_new_path(cr);
      }
      Vignette(cr, Color::Hex(0xc07040), 0.2);
      break;
    }
    case 1: {  // Meadow under a blue sky.
      Vertical(cr, 0, 0, W, H, {{0, 0x79c8ff}, {0.6, 0xd4f0ff}, {1, 0xeafaff}});
      // The halo goes down first, so the sun's disc stays crisp on top of it.
      Glow(cr, 860, 260, 360, Color::Hex(0xfff4b0), 0.85);
      cairo_new_path(cr);
      Draw::Circle(cr, 860, 260, 100);
      Draw::FillKeep(cr, Color::Hex(0xfff2a0));
      cairo_new_path(cr);
      Cloud(cr, 230, 330, 90);
      Cloud(cr, 640, 560, 70, 0.85);
      Cloud(cr, 150, 820, 60, 0.75);
      Cloud(cr, 900, 980, 80, 0.8);
      // The paler, higher range comes first, and the nearer one overlaps its foot.
      Hills(cr, 1380, 70, H, Color::Hex(0xa8dc86), 11);
      Hills(cr, 1520, 60, H, Color::Hex(0x7ec85a), 12);
      break;
    }
    case 2: {  // Beach: sky, sun and the sea.
      Vertical(cr, 0, 0, W, H, {{0, 0x5ecbff}, {0.55, 0xbdeaff}, {0.68, 0xfff0d0}, {1, 0xfff0d0}});
      Glow(cr, 260, 360, 420, Color::Hex(0xfff0a0), 0.9);
      cairo_new_path(cr);
      Draw::Circle(cr, 260, 360, 120);
      Draw::FillKeep(cr, Color::Hex(0xffe27a));
      cairo_new_path(cr);
      Cloud(cr, 780, 300, 70, 0.9);
      Cloud(cr, 520, 700, 55, 0.8);
      // The sea covers the gradient from 1300 to 1700; below it the pale sand colour of the last
      // stops remains visible.
      Band(cr, 1300, 400, Color::Hex(0x3fc6f0), Color::Hex(0x1a8fd0));
      for (int i = 0; i < 9; ++i) {
        cairo_new_path(cr);
        const double y = 1330 + i * 40;
        // Each row starts at a random point left of the picture, so the rows don't line up. A wave
        // is 70 units wide and the next begins 140 to 260 further on, which leaves gaps between 70
        // and 190.
        for (double x = rng.Range(-100, 0); x < W; x += rng.Range(140, 260)) {
          cairo_move_to(cr, x, y);
          cairo_curve_to(cr, x + 20, y - 10, x + 50, y - 10, x + 70, y);
        }
        Draw::StrokeKeep(cr, Color(1, 1, 1, 0.55), 5);
      }
      cairo_new_path(cr);
      break;
    }
    case 3: {  // Starry night.
      Vertical(cr, 0, 0, W, H, {{0, 0x141a45}, {0.6, 0x2e2a6e}, {1, 0x4a3a86}});
      Stars(cr, 303, 150, 0, 1500, Color::Hex(0xfff8d8));
      Glow(cr, 250, 320, 300, Color::Hex(0xfff2c0), 0.35);
      cairo_new_path(cr);
      Draw::Circle(cr, 250, 320, 110);
      Draw::Circle(cr, 300, 285, 100);
      // With the even-odd rule, the area covered by both circles stays unpainted and the night sky
      // shows through.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      Draw::FillKeep(cr, Color::Hex(0xfff2c0));
      // The fill rule is part of the context; left on even-odd, it would open holes in later
      // shapes with overlapping parts.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      cairo_new_path(cr);
      Hills(cr, 1450, 80, H, Color::Hex(0x2a2f66), 31);
      Hills(cr, 1560, 50, H, Color::Hex(0x222656), 32);
      break;
    }
    case 4: {  // Under the sea.
      Vertical(cr, 0, 0, W, H, {{0, 0x4fd2f0}, {0.5, 0x1a9ac8}, {1, 0x0b5c92}});
      // The rays start 200 units above the picture, so their common point is out of sight.
      Rays(cr, 540, -200, 16, 2200, Color::Hex(0xffffff), 0.12, 0.9);
      Bubbles(cr, 404, 40, 100, 1600);
      Hills(cr, 1560, 60, H, Color::Hex(0x0e6fa0), 41);
      break;
    }
    case 5: {  // Candy land.
      Vertical(cr, 0, 0, W, H, {{0, 0xffe0f0}, {1, 0xffb6d8}});
      for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 9; ++i) {
          cairo_new_path(cr);
          // Odd rows are shifted by 67, about half of the 135 spacing, which staggers the dots.
          Draw::Circle(cr, i * 135 + (j % 2) * 67, j * 125, 18);
          Draw::FillKeep(cr, Color(1, 1, 1, 0.5));
        }
      }
      cairo_new_path(cr);
      Cloud(cr, 250, 420, 80, 0.8);
      Cloud(cr, 820, 760, 70, 0.7);
      Vignette(cr, Color::Hex(0xd04a8a), 0.18);
      break;
    }
    case 6: {  // Forest.
      Vertical(cr, 0, 0, W, H, {{0, 0xd6f2b8}, {0.7, 0x98d47a}, {1, 0x6ab458}});
      Rays(cr, 900, -100, 12, 2000, Color::Hex(0xfffbd0), 0.14, 1.6);
      for (int layer = 0; layer < 3; ++layer) {
        // Every layer has a generator of its own, so changing the trees in one layer leaves the
        // others where they are.
        Rng trees(61 + layer);
        // Layers go from far to near: each is darker and more opaque than the last, with alphas of
        // 0.55, 0.7 and 0.85, and stands 140 units lower.
        const Color c = Color::Hex(0x5aa84a).Darker(layer * 0.15);
        for (int i = 0; i < 8; ++i) {
          // One tree for each eighth of the width, moved at random inside its slot; the layer
          // offset keeps trees from standing right behind each other.
          const double x = (i + trees.Range(0.1, 0.9) + layer * 0.33) * W / 8 - 40, base = 1250 + layer * 140;
          const double h = trees.Range(380, 560);
          cairo_new_path(cr);
          cairo_move_to(cr, x, base - h);
          cairo_line_to(cr, x + h * 0.28, base);
          cairo_line_to(cr, x - h * 0.28, base);
          cairo_close_path(cr);
          Draw::FillKeep(cr, c.WithAlpha(0.55 + layer * 0.15));
        }
      }
      cairo_new_path(cr);
      Hills(cr, 1560, 40, H, Color::Hex(0x4f9a3a), 63);
      break;
    }
    case 7: {  // Snowy hills.
      Vertical(cr, 0, 0, W, H, {{0, 0xa8dcff}, {0.6, 0xe2f4ff}, {1, 0xffffff}});
      Hills(cr, 1250, 160, H, Color::Hex(0xd6ecff), 71);
      Hills(cr, 1450, 80, H, Color::Hex(0xeaf6ff), 72);
      // The flakes are painted after the hills, so snow also falls in front of them.
      for (int i = 0; i < 90; ++i) {
        const double x = rng.Range(0, W), y = rng.Range(0, 1700), r = rng.Range(4, 12);
        cairo_new_path(cr);
        Draw::Circle(cr, x, y, r);
        Draw::FillKeep(cr, Color(1, 1, 1, 0.85));
      }
      cairo_new_path(cr);
      break;
    }
    case 8: {  // Autumn sunset.
      Vertical(cr, 0, 0, W, H, {{0, 0xff8a7a}, {0.45, 0xffc28a}, {0.75, 0xffe6b8}, {1, 0xffe6b8}});
      Glow(cr, 540, 1250, 600, Color::Hex(0xfff0a0), 0.8);
      cairo_new_path(cr);
      Draw::Circle(cr, 540, 1250, 190);
      Draw::FillKeep(cr, Color::Hex(0xffd25a));
      cairo_new_path(cr);
      for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        const double y = 300 + i * 170;
        cairo_move_to(cr, rng.Range(-50, 300), y);
        cairo_curve_to(cr, 300, y - 30, 700, y + 30, rng.Range(800, 1130), y);
        Draw::StrokeKeep(cr, Color::Hex(0xffb0a0).WithAlpha(0.6), rng.Range(18, 34));
      }
      cairo_new_path(cr);
      for (int i = 0; i < 5; ++i) {
        // Birds stand 140 units apart, at heights alternating between 500 and 550. Each is two
        // curves that meet at (x, y), the low point between the wings.
        const double x = 200 + i * 140, y = 500 + (i % 2) * 50;
        cairo_move_to(cr, x - 22, y - 8);
        cairo_curve_to(cr, x - 10, y - 16, x - 4, y - 10, x, y);
        cairo_curve_to(cr, x + 4, y - 10, x + 10, y - 16, x + 22, y - 8);
      }
      Draw::StrokeKeep(cr, Color::Hex(0x7a3a3a).WithAlpha(0.7), 5);
      cairo_new_path(cr);
      Hills(cr, 1420, 70, H, Color::Hex(0xe08a4a), 81);
      Hills(cr, 1540, 50, H, Color::Hex(0xc8703a), 82);
      break;
    }
    case 9: {  // Deep space.
      Vertical(cr, 0, 0, W, H, {{0, 0x0e0828}, {0.5, 0x24124e}, {1, 0x3a1a66}});
      // Three large, faint glows overlap and mix into a nebula; the stars follow, so they aren't
      // tinted by it.
      Glow(cr, 300, 600, 520, Color::Hex(0xff5ab8), 0.28);
      Glow(cr, 800, 1000, 600, Color::Hex(0x4ab8ff), 0.25);
      Glow(cr, 500, 300, 380, Color::Hex(0x9a6aff), 0.25);
      Stars(cr, 909, 170, 0, 1700, Color::Hex(0xffffff));
      cairo_new_path(cr);
      Draw::Circle(cr, 850, 330, 90);
      Draw::FillBall(cr, 850, 330, 90, Color::Hex(0xffa85a), 0.4, 0.5);
      cairo_new_path(cr);
      // The ring is stroked after the ball, so the whole of it passes in front of the planet.
      Draw::Ellipse(cr, 850, 330, 170, 36, -0.3);
      Draw::StrokeKeep(cr, Color::Hex(0xffe0a0).WithAlpha(0.8), 10);
      cairo_new_path(cr);
      break;
    }
    case 10: {  // Blossom garden.
      Vertical(cr, 0, 0, W, H, {{0, 0xffe6f2}, {0.6, 0xf2e0ff}, {1, 0xe0d8ff}});
      for (int side = 0; side < 2; ++side) {
        // The branch starts 20 units outside the picture to hide its cut end. The right-hand one
        // grows leftwards through dir and hangs 120 units lower.
        const double x0 = side ? W + 20 : -20, dir = side ? -1 : 1;
        cairo_new_path(cr);
        cairo_move_to(cr, x0, 160 + side * 120);
        cairo_curve_to(cr, x0 + dir * 200, 120 + side * 120, x0 + dir * 300, 220 + side * 120, x0 + dir * 460,
                       180 + side * 120);
        Draw::StrokeKeep(cr, Color::Hex(0x7a4a4a), 22);
        cairo_new_path(cr);
        Rng blossoms(1000 + side);
        for (int i = 0; i < 14; ++i) {
          const double t = blossoms.Range(0.1, 1.0);
          // Blossoms are spread along a straight line near the branch, not along its curve; the
          // random 60 units up or down make up for the difference.
          const double bx = x0 + dir * 460 * t, by = 170 + side * 120 + blossoms.Range(-60, 60);
          for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * kPi / 5;
            Draw::Circle(cr, bx + 16 * std::cos(a), by + 16 * std::sin(a), 15);
          }
          Draw::FillKeep(cr, Color::Hex(0xffbcd6));
          Draw::StrokeKeep(cr, Color::Hex(0xf08ab0), 2.5);
          cairo_new_path(cr);
          Draw::Circle(cr, bx, by, 6);
          Draw::FillKeep(cr, Color::Hex(0xff6a9a));
          cairo_new_path(cr);
        }
      }
      Petals(cr, 1010, 26, 350, 1500, 30);
      Hills(cr, 1500, 60, H, Color::Hex(0xd8c8f0), 101);
      break;
    }
    // An index outside 0 to 10 paints nothing here, whereas Bottom and Decoration draw the blossom
    // garden for it.
    default:
      break;
  }
}

void BackgroundPainter::ChallengeBackdrop(cairo_t* cr) {
  // A sunny fairground: warm rays, bunting, confetti.
  Vertical(cr, 0, 0, W, H, {{0, 0xffe08a}, {1, 0xffb85a}});
  Rays(cr, W / 2, H * 0.42, 20, 2000, Color::Hex(0xfff6d0), 0.35);
  Rng rng(1234);
  for (int row = 0; row < 2; ++row) {
    const double y = 140 + row * 170;
    cairo_new_path(cr);
    cairo_move_to(cr, -20, y);
    cairo_curve_to(cr, 300, y + 80, 780, y + 80, W + 20, y);
    Draw::StrokeKeep(cr, Color::Hex(0x8a4a2a), 5);
    cairo_new_path(cr);
    const Color flags[4] = {Color::Hex(0xff4f5a), Color::Hex(0x3f8cff), Color::Hex(0x3cc46a), Color::Hex(0xffd23a)};
    for (int i = 0; i < 11; ++i) {
      // The flags hang at the middle of eleven equal parts of the line, so the sixth has t = 0.5
      // and sits in the centre.
      const double t = (i + 0.5) / 11, x = -20 + (W + 40) * t;
      // The same sag as the string: a cubic curve with both control points 80 lower dips by 80 * 3
      // * t * (1 - t), which is what this product comes to. At the middle that is 60. Changing the
      // string's 80 means changing it here too.
      const double yy = y + 80 * 4 * t * (1 - t) * 0.75;
      cairo_new_path(cr);
      cairo_move_to(cr, x - 34, yy);
      cairo_line_to(cr, x + 34, yy);
      cairo_line_to(cr, x, yy + 80);
      cairo_close_path(cr);
      // Adding the row shifts the colours, so a flag never hangs below one of its own colour.
      Draw::FillKeep(cr, flags[(i + row) % 4]);
      Outline(cr, flags[(i + row) % 4], 4);
    }
  }
  cairo_new_path(cr);
  for (int i = 0; i < 60; ++i) {
    // The transform is needed only while the rectangle is added. The path isn't part of the saved
    // state, so it survives the restore and is filled afterwards.
    cairo_save(cr);
    cairo_translate(cr, rng.Range(0, W), rng.Range(400, 1600));
    // Half a turn is enough, since a rectangle looks the same after 180 degrees. It is centred on
    // the origin so that it spins around its middle.
    cairo_rotate(cr, rng.Range(0, kPi));
    cairo_rectangle(cr, -8, -4, 16, 8);
    cairo_restore(cr);
    Draw::FillKeep(cr, Color::Hsv(rng.Range(0, 360), 0.6, 1).WithAlpha(0.7));
    cairo_new_path(cr);
  }
  Vignette(cr, Color::Hex(0xc06020), 0.25);
}

void BackgroundPainter::Bottom(cairo_t* cr, int index) {
  Rng rng(static_cast<uint64_t>(index) * 4099 + 3);
  switch (index) {
    case 0: {  // Wooden table.
      const Color wood = Color::Hex(0xc98a4b);
      FloorBody(cr, wood, kFloor - 10);
      for (int i = 0; i < 4; ++i) {
        // Seams between the planks fall at 20, 100, 180 and 260 units below the floor line.
        const double y = kFloor + 20 + i * 80;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kBw, y);
        Draw::StrokeKeep(cr, wood.Darker(0.35), 4);
        cairo_new_path(cr);
        for (int k = 0; k < 5; ++k) {
          // The five grain lines lie 12 to 66 units below their seam, so they stay within the
          // plank's 80 units.
          const double gy = y + 15 + k * 12 + rng.Range(-3, 3);
          cairo_move_to(cr, rng.Range(0, 200), gy);
          cairo_curve_to(cr, 300, gy + rng.Range(-6, 6), 700, gy + rng.Range(-6, 6), rng.Range(850, kBw), gy);
        }
        Draw::StrokeKeep(cr, wood.Darker(0.2).WithAlpha(0.35), 2.5);
      }
      cairo_new_path(cr);
      // Runs from kFloor - 14 to kFloor and so replaces the highlight that FloorBody put on the
      // top 10 units.
      Band(cr, kFloor - 14, 14, wood.Lighter(0.45), wood.Lighter(0.2), kBw);
      break;
    }
    case 1:
    case 6: {  // Grass over soil; the forest floor is mossier.
      const Color soil = index == 1 ? Color::Hex(0xa86a3a) : Color::Hex(0x7a5232);
      // The soil starts lower than the floor line, because the grass band below covers the area
      // from kFloor - 6 to kFloor + 40.
      FloorBody(cr, soil, kFloor + 20);
      for (int i = 0; i < 40; ++i) {
        cairo_new_path(cr);
        Draw::Ellipse(cr, rng.Range(0, kBw), rng.Range(kFloor + 70, kBh - 10), rng.Range(8, 20), rng.Range(5, 12));
        Draw::FillKeep(cr, soil.Darker(0.25).WithAlpha(0.5));
      }
      cairo_new_path(cr);
      const Color grass = index == 1 ? Color::Hex(0x5cc040) : Color::Hex(0x4a9a38);
      Band(cr, kFloor - 6, 46, grass.Lighter(0.1), grass.Darker(0.15), kBw);
      // Continues the band's top edge as blades, whose tips reach 12 to 42 units above the floor
      // line. Adding the index gives meadow and forest different blades.
      GrassEdge(cr, kFloor - 6, kBw, grass, 17 + index);
      break;
    }
    case 2: {  // Sand.
      const Color sand = Color::Hex(0xf6d38a);
      FloorBody(cr, sand, kFloor - 8);
      for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        const double y = kFloor + 40 + i * 50;
        cairo_move_to(cr, 0, y);
        // Each ripple starts where the one before ended, so a row is a single connected line; the
        // last one may run past the right edge.
        for (double x = 0; x <= kBw; x += 60) cairo_curve_to(cr, x + 15, y - 8, x + 45, y - 8, x + 60, y);
        Draw::StrokeKeep(cr, sand.Darker(0.15).WithAlpha(0.6), 4);
      }
      cairo_new_path(cr);
      Band(cr, kFloor - 8, 16, Color::Hex(0xfff4d0), sand.Lighter(0.2), kBw);
      break;
    }
    case 3: {  // Night meadow with fireflies.
      const Color ground = Color::Hex(0x2a4a5a);
      FloorBody(cr, ground, kFloor + 10);
      GrassEdge(cr, kFloor - 4, kBw, Color::Hex(0x3a6a6a), 37);
      // The fireflies come after the grass, so their light lies over the ground.
      for (int i = 0; i < 18; ++i)
        Glow(cr, rng.Range(20, kBw - 20), rng.Range(kFloor + 40, kBh - 30), 18, Color::Hex(0xfff28a), 0.8);
      break;
    }
    case 4: {  // Sea floor.
      const Color sand = Color::Hex(0xe6cf92);
      FloorBody(cr, sand, kFloor);
      for (int i = 0; i < 7; ++i)
        Rock(cr, rng.Range(0, kBw), kFloor + rng.Range(30, 80), rng.Range(24, 44), Color::Hex(0x8a9aa8));
      for (int i = 0; i < 30; ++i) {
        cairo_new_path(cr);
        Draw::Circle(cr, rng.Range(0, kBw), rng.Range(kFloor + 100, kBh), rng.Range(3, 7));
        Draw::FillKeep(cr, sand.Darker(0.25).WithAlpha(0.5));
      }
      cairo_new_path(cr);
      break;
    }
    case 5: {  // Layer cake with icing drips.
      Band(cr, kFloor, kBh - kFloor, Color::Hex(0x8a4a2a), Color::Hex(0x5a2a18), kBw);
      // Two cream layers, 40 units high, divide the chocolate body painted before them.
      Band(cr, kFloor + 110, 40, Color::Hex(0xfff2f6), Color::Hex(0xffd0e0), kBw);
      Band(cr, kFloor + 240, 40, Color::Hex(0xfff2f6), Color::Hex(0xffd0e0), kBw);
      cairo_new_path(cr);
      cairo_move_to(cr, 0, kFloor - 16);
      cairo_line_to(cr, kBw, kFloor - 16);
      // The path went along the top from left to right and now returns from right to left. Each
      // step of 90 is a drip 45 wide followed by a flat stretch of 45.
      for (double x = kBw; x >= 0; x -= 90) {
        // A drip hangs three quarters of d below its line, that is 22.5 to 60 units, because the
        // curve doesn't reach its control points.
        const double d = rng.Range(30, 80);
        cairo_line_to(cr, x, kFloor + 10);
        cairo_curve_to(cr, x - 10, kFloor + 10 + d, x - 40, kFloor + 10 + d, x - 45, kFloor + 10);
      }
      cairo_close_path(cr);
      Draw::FillLinear(cr, 0, kFloor - 16, 0, kFloor + 80, Color::Hex(0xffb0d0), Color::Hex(0xff7ab0));
      Outline(cr, Color::Hex(0xff7ab0), 4);
      cairo_new_path(cr);
      const Color sprinkle[4] = {Color::Hex(0xffe066), Color::Hex(0x5cc8ff), Color::Hex(0x7be07b),
                                 Color::Hex(0xffffff)};
      for (int i = 0; i < 50; ++i) {
        const double x = rng.Range(0, kBw), y = rng.Range(kFloor - 10, kFloor + 20), a = rng.Range(0, kPi);
        // Each sprinkle is a 16 unit line centred on (x, y) and is stroked separately, as the
        // colour changes from one to the next.
        cairo_move_to(cr, x - 8 * std::cos(a), y - 8 * std::sin(a));
        cairo_line_to(cr, x + 8 * std::cos(a), y + 8 * std::sin(a));
        Draw::StrokeKeep(cr, sprinkle[i % 4], 6);
        cairo_new_path(cr);
      }
      break;
    }
    case 7: {  // Snow drifts.
      const Color snow = Color::Hex(0xeaf6ff);
      cairo_new_path(cr);
      cairo_move_to(cr, 0, kBh);
      cairo_line_to(cr, 0, kFloor);
      // Drifts are 120 wide and rise 22.5 units above the floor line, three quarters of the 30
      // given to the control points.
      for (double x = 0; x <= kBw; x += 120)
        cairo_curve_to(cr, x + 30, kFloor - 30, x + 90, kFloor - 30, x + 120, kFloor);
      cairo_line_to(cr, kBw, kBh);
      cairo_close_path(cr);
      Draw::FillLinear(cr, 0, kFloor - 30, 0, kBh, Color::Hex(0xffffff), Color::Hex(0xbcdcf5));
      Outline(cr, Color::Hex(0xa8c8e8), 4);
      cairo_new_path(cr);
      for (int i = 0; i < 5; ++i) {
        const double y = kFloor + 60 + i * 60;
        cairo_move_to(cr, rng.Range(0, 300), y);
        cairo_curve_to(cr, 400, y - 20, 700, y + 20, rng.Range(800, kBw), y);
      }
      Draw::StrokeKeep(cr, snow.Darker(0.12).WithAlpha(0.5), 5);
      cairo_new_path(cr);
      break;
    }
    case 8: {  // Autumn field.
      const Color field = Color::Hex(0xc8783a);
      FloorBody(cr, field, kFloor);
      const Color leafColors[3] = {Color::Hex(0xff8a1f), Color::Hex(0xe0402a), Color::Hex(0xffc23a)};
      cairo_save(cr);
      cairo_rectangle(cr, 0, 0, kBw, kBh);
      // Leaves may start at the very edge and reach 40 units further; the clip cuts them at the
      // picture's border until the restore.
      cairo_clip(cr);
      Rng leaves(88);
      for (int i = 0; i < 60; ++i) {
        const double x = leaves.Range(0, kBw), y = leaves.Range(kFloor - 10, kBh), a = leaves.Range(0, 2 * kPi);
        cairo_new_path(cr);
        Draw::Leaf(cr, x, y, x + 40 * std::cos(a), y + 40 * std::sin(a), 22);
        Draw::FillKeep(cr, leafColors[i % 3]);
        Draw::StrokeKeep(cr, leafColors[i % 3].Darker(0.35), 2.5);
      }
      cairo_restore(cr);
      cairo_new_path(cr);
      break;
    }
    case 9: {  // Moon surface.
      const Color rock = Color::Hex(0x9a92b8);
      FloorBody(cr, rock, kFloor - 10);
      for (int i = 0; i < 12; ++i) {
        const double x = rng.Range(30, kBw - 30), y = rng.Range(kFloor + 40, kBh - 30), r = rng.Range(18, 42);
        cairo_new_path(cr);
        Draw::Ellipse(cr, x, y, r, r * 0.45);
        Draw::FillKeep(cr, rock.Darker(0.25));
        cairo_new_path(cr);
        // A smaller, lighter ellipse moved by 3 units leaves a dark rim that is wider at the upper
        // left, which makes the crater look hollow.
        Draw::Ellipse(cr, x + 3, y + 3, r * 0.8, r * 0.3);
        Draw::FillKeep(cr, rock.Darker(0.1));
      }
      cairo_new_path(cr);
      break;
    }
    // Serves index 10 and any other index without a case of its own.
    default: {  // Blossom garden path.
      const Color ground = Color::Hex(0xb8d890);
      FloorBody(cr, ground, kFloor + 10);
      for (int i = 0; i < 8; ++i) {
        cairo_new_path(cr);
        // Stones are 110 wide and placed every 135, leaving gaps of 25; every second one lies 30
        // lower.
        Draw::RoundRect(cr, 30 + i * 135, kFloor + 60 + (i % 2) * 30, 110, 60, 26);
        Draw::FillBall(cr, 85 + i * 135, kFloor + 90, 60, Color::Hex(0xe6def0), 0.3, 0.2);
        Outline(cr, Color::Hex(0xb8b0c8), 4);
      }
      cairo_new_path(cr);
      GrassEdge(cr, kFloor - 4, kBw, Color::Hex(0x8cc86a), 107);
      Petals(cr, 1077, 16, kFloor, kBh - 20, 22);
      break;
    }
  }
}

void BackgroundPainter::ChallengeBottom(cairo_t* cr) {
  // A circus stage: striped front and a gold rim.
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, kFloor, kBw, kBh - kFloor);
  Draw::FillKeep(cr, Color::Hex(0xfff6ee));
  cairo_new_path(cr);
  // Red stripes of 45 units every 90, over the cream base. They don't touch, so one fill handles
  // them all.
  for (int i = 0; i < 12; ++i) {
    cairo_rectangle(cr, i * 90, kFloor, 45, kBh - kFloor);
  }
  Draw::FillKeep(cr, Color::Hex(0xe8303a));
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, kFloor, kBw, kBh - kFloor);
  // A translucent layer over the finished stripes: slightly lighter at the top, darker towards the
  // base.
  Draw::FillLinear(cr, 0, kFloor, 0, kBh, Color(1, 1, 1, 0.15), Color(0.3, 0, 0.1, 0.35));
  cairo_new_path(cr);
  Band(cr, kFloor - 20, 36, Color::Hex(0xffe27a), Color::Hex(0xd89a1a), kBw);
  for (int i = 0; i < 18; ++i) {
    cairo_new_path(cr);
    // The bulbs are centred on the gold rim, which runs from kFloor - 20 to kFloor + 16 and so has
    // its middle at kFloor - 2.
    Draw::Circle(cr, 30 + i * 60, kFloor - 2, 7);
    Draw::FillKeep(cr, Color::Hex(0xfff8d0));
    Glow(cr, 30 + i * 60, kFloor - 2, 20, Color::Hex(0xfff0a0), 0.5);
  }
  cairo_new_path(cr);
}

void BackgroundPainter::Decoration(cairo_t* cr, int index) {
  const double y = kDh;  // props stand on the bottom edge
  Rng rng(static_cast<uint64_t>(index) * 313 + 5);
  // Runs a drawing once for each side, 90 units from the edge. The second argument points towards
  // the middle, +1 on the left and -1 on the right, so offsets multiplied by it come out mirrored.
  auto both = [&](auto&& draw) {
    draw(90.0, 1.0);
    draw(kDw - 90.0, -1.0);
  };
  switch (index) {
    case 0:  // Jam jars.
      both([&](double x, double) {
        cairo_new_path(cr);
        Draw::RoundRect(cr, x - 55, y - 150, 110, 150, 22);
        Draw::FillBall(cr, x, y - 80, 90, Color::Hex(0xe0405a), 0.3, 0.3);
        Outline(cr, Color::Hex(0xe0405a));
        cairo_new_path(cr);
        // The lid reaches 6 units down over the jar's body, which hides the rounded top edge.
        Draw::RoundRect(cr, x - 62, y - 178, 124, 34, 10);
        Draw::FillBall(cr, x, y - 160, 60, Color::Hex(0xfff0e0), 0.3, 0.2);
        Outline(cr, Color::Hex(0xe0c8b0));
        cairo_new_path(cr);
      });
      break;
    case 1:
      both([&](double x, double d) {
        // The minus sign moves the tallest flower 20 units towards the outer edge; the shorter
        // ones step down towards the middle.
        Flower(cr, x - d * 20, y, 40, Color::Hex(0xff6f8a), 130);
        Flower(cr, x + d * 60, y, 34, Color::Hex(0xffd23a), 90);
        Flower(cr, x + d * 130, y, 30, Color::Hex(0xb98cff), 60);
      });
      break;
    case 2:
      both([&](double x, double d) {
        Starfish(cr, x, y - 50, 52, Color::Hex(0xff7a5a), d * 0.3);
        Shell(cr, x + d * 110, y - 8, 40, Color::Hex(0xffd0e0));
      });
      break;
    case 3:
      both([&](double x, double d) {
        Mushroom(cr, x, y, 80, Color::Hex(0x6a8aff));
        Mushroom(cr, x + d * 90, y, 55, Color::Hex(0xb06aff));
        // The glow is laid over both mushrooms, so it tints them as well as the air around.
        Glow(cr, x, y - 90, 110, Color::Hex(0x8ab0ff), 0.35);
      });
      break;
    case 4:
      both([&](double x, double d) {
        // Seeding with the position gives the two sides differently grown corals: the left one
        // uses 90.
        Coral(cr, x, y, 150, Color::Hex(0xff7aa8), static_cast<uint64_t>(x));
        Seaweed(cr, x + d * 110, y, 190, Color::Hex(0x3cc46a));
      });
      break;
    case 5:
      both([&](double x, double d) {
        Lollipop(cr, x, y, 70, Color::Hex(0xff4f7a), Color::Hex(0xfff4f8));
        CandyCane(cr, x + d * 100, y, 70);
      });
      break;
    case 6:
      both([&](double x, double d) {
        Mushroom(cr, x, y, 90, Color::Hex(0xe0303a));
        Mushroom(cr, x + d * 100, y, 60, Color::Hex(0xff8a3a));
      });
      break;
    case 7:
      both([&](double x, double d) {
        Pine(cr, x, y, 200, true);
        // Only the left side has d above 0, so there is one snowman, at x = 240.
        if (d > 0) Snowman(cr, x + 150, y, 110);
      });
      break;
    case 8:
      both([&](double x, double d) {
        Pumpkin(cr, x, y, 110);
        Pumpkin(cr, x + d * 120, y, 70);
      });
      break;
    case 9:
      both([&](double x, double d) {
        // Multiplying the tilt by d mirrors the leaning crystals, so both clusters fan out in
        // matching ways.
        Crystal(cr, x, y, 80, Color::Hex(0x5ae0ff), -0.2 * d);
        Crystal(cr, x + d * 60, y, 60, Color::Hex(0xc07aff), 0.3 * d);
        Crystal(cr, x - d * 40, y, 45, Color::Hex(0xff7ad8), -0.5 * d);
      });
      break;
    // As in Bottom, index 10 and unlisted indexes end up here.
    default:
      both([&](double x, double d) {
        Lantern(cr, x, y, 150);
        Flower(cr, x + d * 110, y, 30, Color::Hex(0xffb0cc), 60);
      });
      break;
  }
  (void)rng;
}

}  // namespace ContentGen
