/*
 * Paints shared scenery for the box backgrounds straight onto the caller's cairo context, from
 * gradients, lights and clouds to hills, grass and small props. Most helpers start a new path, so
 * a path the caller had pending is lost. Nothing is stored between calls except what stays set in
 * the context, such as the source and the fill rule. Scattered shapes come from an Rng built from
 * a seed argument, so the number and order of draws decide the picture. Larger pieces are stacked
 * from smaller ones, back to front.
 */
#include "tools/contentgen/BackgroundStyle.h"

#include <cmath>

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

// The gradient line runs from y to y + h, so stop positions are fractions of this rectangle and
// not of the whole canvas.
void BackgroundStyle::Vertical(cairo_t* cr, double x, double y, double w, double h, Stops stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  for (const auto& [at, rgb] : stops) {
    const Color c = Color::Hex(rgb);
    cairo_pattern_add_color_stop_rgb(p, at, c.r, c.g, c.b);
  }
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to its source, so this only gives up the one taken at
  // creation.
  cairo_pattern_destroy(p);
}

void BackgroundStyle::Glow(cairo_t* cr, double x, double y, double r, const Color& c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  // The middle stop makes the light drop faster than a straight ramp: with alpha 0.25 it is 0.1125
  // at 0.4 r, where a ramp would still have 0.15.
  cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_new_path(cr);
  Draw::Circle(cr, x, y, r);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Works on whatever path is current, so it must directly follow the fill of the same shape. The
// path survives, so callers clear it before starting the next shape.
void BackgroundStyle::Outline(cairo_t* cr, const Color& c, double width) { Draw::StrokeKeep(cr, c.Darker(0.5), width); }

void BackgroundStyle::Cloud(cairo_t* cr, double x, double y, double s, double alpha) {
  const double puffs[5][3] = {
      {-0.9, 0.15, 0.5}, {-0.35, -0.2, 0.65}, {0.3, -0.25, 0.7}, {0.85, 0.1, 0.5}, {0, 0.2, 0.6}};
  // All five puffs go into one path and one fill, so a translucent cloud shows no denser patches
  // where they overlap. The winding rule keeps those overlaps filled, where even-odd would punch
  // holes. The puffs span y - 0.95 s to y + 0.8 s, which the gradient covers.
  cairo_new_path(cr);
  for (const auto& p : puffs) Draw::Circle(cr, x + p[0] * s, y + p[1] * s, p[2] * s);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y - s, 0, y + s * 0.8);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.86, 0.92, 1, alpha);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// The ridge is the sum of two sines whose weights 0.6 and 0.4 add up to 1, so it stays within base
// - amp and base + amp. Across the width the first makes 0.75 to 1.25 waves and the second 1.75 to
// 2.75. With a width of 1080 the 61 points lie 18 units apart.
void BackgroundStyle::Hills(cairo_t* cr, double base, double amp, double bottom, const Color& c, uint64_t seed,
                            double width) {
  Rng rng(seed);
  const double p1 = rng.Range(0, 6), p2 = rng.Range(0, 6), f1 = rng.Range(1.5, 2.5), f2 = rng.Range(3.5, 5.5);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, bottom);
  for (int i = 0; i <= 60; ++i) {
    const double x = width * i / 60.0, u = x / width * 2 * kPi;
    cairo_line_to(cr, x, base - amp * (0.6 * std::sin(u * f1 / 2 + p1) + 0.4 * std::sin(u * f2 / 2 + p2)));
  }
  cairo_line_to(cr, width, bottom);
  cairo_close_path(cr);
  Draw::FillLinear(cr, 0, base - amp, 0, bottom, c.Lighter(0.12), c.Darker(0.12));
  cairo_new_path(cr);
}

void BackgroundStyle::Stars(cairo_t* cr, uint64_t seed, int count, double y0, double y1, const Color& c) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double x = rng.Range(0, W), y = rng.Range(y0, y1), s = rng.Range(2, 6);
    cairo_new_path(cr);
    // Sizes above 5 become four-pointed stars with a glow, the others plain dots. A dot draws one
    // more random number for its alpha, so moving this threshold also shifts the stars that
    // follow.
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

void BackgroundStyle::Rays(cairo_t* cr, double cx, double cy, int count, double length, const Color& c, double alpha,
                           double phase) {
  for (int i = 0; i < count; ++i) {
    // Each beam takes half of its share of the circle and leaves the other half open: with count
    // 12, beams of 15 degrees alternate with gaps of 15 degrees.
    const double a0 = phase + i * 2 * kPi / count, a1 = a0 + kPi / count;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + length * std::cos(a0), cy + length * std::sin(a0));
    cairo_line_to(cr, cx + length * std::cos(a1), cy + length * std::sin(a1));
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, length);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

void BackgroundStyle::Bubbles(cairo_t* cr, uint64_t seed, int count, double y0, double y1) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const double x = rng.Range(0, W), y = rng.Range(y0, y1), r = rng.Range(6, 26);
    cairo_new_path(cr);
    Draw::Circle(cr, x, y, r);
    Draw::FillKeep(cr, Color(1, 1, 1, 0.12));
    // The rim is 12 percent of the radius but at least 2 units: r = 26 gives 3.12, while r = 10
    // would give 1.2 and gets 2.
    Draw::StrokeKeep(cr, Color(1, 1, 1, 0.5), std::fmax(2, r * 0.12));
    cairo_new_path(cr);
    Draw::Circle(cr, x - r * 0.35, y - r * 0.35, r * 0.22);
    Draw::FillKeep(cr, Color(1, 1, 1, 0.8));
  }
  cairo_new_path(cr);
}

void BackgroundStyle::Vignette(cairo_t* cr, const Color& c, double alpha) {
  // The centre is (540, 864), with a clear disc of radius 576 that reaches past both side edges at
  // that height. Full alpha would come at radius 1440, outside the canvas: the bottom corners are
  // about 1186 away and get roughly 0.71 of alpha.
  cairo_pattern_t* p = cairo_pattern_create_radial(W / 2, H * 0.45, H * 0.3, W / 2, H * 0.45, H * 0.75);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, alpha);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, W, H);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void BackgroundStyle::Band(cairo_t* cr, double y, double h, const Color& top, const Color& bottom, double w) {
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, y, w, h);
  Draw::FillLinear(cr, 0, y, 0, y + h, top, bottom);
  cairo_new_path(cr);
}

void BackgroundStyle::FloorBody(cairo_t* cr, const Color& c, double from) {
  Band(cr, from, kBottomH - from, c.Lighter(0.08), c.Darker(0.3), kBottomW);
  // Painted second, so the bright 10 unit strip covers the top of the body.
  Band(cr, from, 10, c.Lighter(0.35), c.Lighter(0.15), kBottomW);
}

void BackgroundStyle::GrassEdge(cairo_t* cr, double y, double w, const Color& c, uint64_t seed) {
  Rng rng(seed);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, y + 40);
  // Blades are 14 wide at a pitch of 18. Their feet are at y + 16 and their tips between y - 36
  // and y - 6, so the gradient starting at y - 40 covers them all.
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

// Soil starts at 90, and the grass band from 64 to 110 is painted later to hide that edge and its
// highlight. The blades stand on the same 64, so their tips reach 28 to 58, inside the 70 unit
// lip.
void BackgroundStyle::GrassOverSoil(cairo_t* cr, uint64_t seed, const Color& soil, const Color& grass,
                                    uint64_t edgeSeed) {
  Rng rng(seed);
  FloorBody(cr, soil, kFloor + 20);
  for (int i = 0; i < 40; ++i) {
    cairo_new_path(cr);
    Draw::Ellipse(cr, rng.Range(0, kBottomW), rng.Range(kFloor + 70, kBottomH - 10), rng.Range(8, 20),
                  rng.Range(5, 12));
    Draw::FillKeep(cr, soil.Darker(0.25).WithAlpha(0.5));
  }
  cairo_new_path(cr);
  Band(cr, kFloor - 6, 46, grass.Lighter(0.1), grass.Darker(0.15), kBottomW);
  GrassEdge(cr, kFloor - 6, kBottomW, grass, edgeSeed);
}

void BackgroundStyle::Flower(cairo_t* cr, double x, double y, double s, const Color& petal, double stem) {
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
    const double a = i * 2 * kPi / 5;
    // Petal centres lie 0.42 s from the head's centre with radius 0.38 s, so they reach 0.8 s, the
    // radius given to FillBall. Neighbours overlap, which is why the winding rule is set before
    // filling.
    Draw::Circle(cr, x + s * 0.42 * std::cos(a), y - stem + s * 0.42 * std::sin(a), s * 0.38);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  Draw::FillBall(cr, x, y - stem, s * 0.8, petal, 0.35, 0.3);
  Outline(cr, petal, 3);
  cairo_new_path(cr);
  Draw::Circle(cr, x, y - stem, s * 0.25);
  Draw::FillBall(cr, x, y - stem, s * 0.25, Color::Hex(0xffd23a), 0.4, 0.3);
  cairo_new_path(cr);
}

// The stalk comes first and rises to 0.75 s, so the cap, whose underside is at 0.65 s or lower,
// hides its top. The cap's curve peaks at 1.25 s above y.
void BackgroundStyle::Mushroom(cairo_t* cr, double x, double y, double s, const Color& cap) {
  cairo_new_path(cr);
  Draw::RoundRect(cr, x - s * 0.22, y - s * 0.75, s * 0.44, s * 0.75, s * 0.15);
  Draw::FillLinear(cr, x - s * 0.2, 0, x + s * 0.2, 0, Color::Hex(0xfff6e6), Color::Hex(0xe8d6bc));
  Outline(cr, Color::Hex(0xc8b090), 4);
  cairo_new_path(cr);
  cairo_move_to(cr, x - s * 0.7, y - s * 0.65);
  cairo_curve_to(cr, x - s * 0.7, y - s * 1.45, x + s * 0.7, y - s * 1.45, x + s * 0.7, y - s * 0.65);
  cairo_curve_to(cr, x + s * 0.3, y - s * 0.55, x - s * 0.3, y - s * 0.55, x - s * 0.7, y - s * 0.65);
  cairo_close_path(cr);
  Draw::FillBall(cr, x, y - s * 0.95, s * 0.75, cap, 0.45, 0.35);
  Outline(cr, cap, 4);
  cairo_new_path(cr);
  const double dots[4][3] = {{-0.35, -0.9, 0.12}, {0.1, -1.1, 0.14}, {0.4, -0.82, 0.1}, {-0.05, -0.78, 0.08}};
  for (const auto& d : dots) {
    Draw::Circle(cr, x + d[0] * s, y + d[1] * s, d[2] * s);
    Draw::FillKeep(cr, Color(1, 1, 1, 0.92));
    cairo_new_path(cr);
  }
}

}  // namespace ContentGen
