/*
 * Builds shapes as cairo sub-paths and colours them with gradients, flat fills and strokes. A
 * caller adds one or more shapes, applies finishes in turn to that same path, and clears it with
 * cairo_new_path before the next shape. Gloss is the exception: it draws its own ovals and leaves
 * the path empty, so it has to come after the finishes that need the path. Angles are in radians
 * with cairo's y axis pointing down, which is why corner angles start at -kPi / 2 to put the first
 * corner at the top.
 */
#include "tools/contentgen/Draw.h"

#include <cmath>

namespace ContentGen {

namespace {
constexpr double kPi = 3.14159265358979323846;

void AddStop(cairo_pattern_t* p, double offset, const Color& c) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}
}  // namespace

void Draw::Source(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void Draw::Circle(cairo_t* cr, double x, double y, double r) {
  // Without a new sub-path, cairo_arc would draw a line from the current point to the start of the
  // circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

// The scale is undone before anything is stroked, so a later outline has an even width instead of
// being squashed with the shape. Both radii must be nonzero, because cairo rejects a scale of 0
// and puts the context in an error state.
void Draw::Ellipse(cairo_t* cr, double x, double y, double rx, double ry, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void Draw::RoundRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Limits the corners to half the shorter side: w = 10, h = 4 and radius = 3 give r = 2, which
  // turns the short ends into half circles.
  const double r = std::fmin(radius, std::fmin(w, h) / 2);
  cairo_new_sub_path(cr);
  // Only the four corners are drawn; cairo_arc adds the straight sides by joining each arc to the
  // point before it.
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
  cairo_close_path(cr);
}

void Draw::Star(cairo_t* cr, double x, double y, double ro, double ri, int points, double angle) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Corners alternate between outer and inner radius. With 5 points there are 10 corners, 36
    // degrees apart.
    const double a = angle - kPi / 2 + i * kPi / points;
    const double r = (i % 2 == 0) ? ro : ri;
    cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void Draw::SoftStar(cairo_t* cr, double x, double y, double ro, double ri, int points, double angle) {
  cairo_new_sub_path(cr);
  const int n = points * 2;
  auto pt = [&](int i, double& px, double& py) {
    const double a = angle - kPi / 2 + i * kPi / points;
    const double r = (i % 2 == 0) ? ro : ri;
    px = x + r * std::cos(a);
    py = y + r * std::sin(a);
  };
  // Curves through the midpoints of the star's edges, using the corners as control points.
  double px, py, qx, qy;
  pt(0, px, py);
  pt(1, qx, qy);
  // Starts in the middle of the edge between corners 0 and 1. Each pass then rounds one corner and
  // stops in the middle of the next edge, and the last pass (i = n) rounds corner 0 and ends back
  // here.
  cairo_move_to(cr, (px + qx) / 2, (py + qy) / 2);
  for (int i = 1; i <= n; ++i) {
    double cx, cy, nx, ny;
    pt(i % n, cx, cy);
    pt((i + 1) % n, nx, ny);
    const double mx = (cx + nx) / 2, my = (cy + ny) / 2;
    double sx, sy;
    pt((i - 1 + n) % n, sx, sy);
    const double ax = (sx + cx) / 2, ay = (sy + cy) / 2;
    // The control points lie on the two edges, 70% of the way from their midpoints to the corner.
    // Neighbouring curves therefore share a direction where they meet, and a larger factor would
    // make the points sharper.
    cairo_curve_to(cr, ax + (cx - ax) * 0.7, ay + (cy - ay) * 0.7, mx + (cx - mx) * 0.7, my + (cy - my) * 0.7, mx, my);
  }
  cairo_close_path(cr);
}

void Draw::Polygon(cairo_t* cr, double x, double y, double r, int sides, double angle) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < sides; ++i) {
    const double a = angle - kPi / 2 + i * 2 * kPi / sides;
    cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// Starts at the bottom point, 0.35 s below y, goes up the left lobe to the notch at 0.28 s above
// y, and mirrors the same numbers down the right. Change both sides together to keep it symmetric.
void Draw::Heart(cairo_t* cr, double x, double y, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x, y + 0.35 * s);
  cairo_curve_to(cr, x - 0.55 * s, y - 0.05 * s, x - 0.5 * s, y - 0.55 * s, x - 0.25 * s, y - 0.52 * s);
  cairo_curve_to(cr, x - 0.08 * s, y - 0.5 * s, x, y - 0.35 * s, x, y - 0.28 * s);
  cairo_curve_to(cr, x, y - 0.35 * s, x + 0.08 * s, y - 0.5 * s, x + 0.25 * s, y - 0.52 * s);
  cairo_curve_to(cr, x + 0.5 * s, y - 0.55 * s, x + 0.55 * s, y - 0.05 * s, x, y + 0.35 * s);
  cairo_close_path(cr);
}

void Draw::Leaf(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double len = std::hypot(dx, dy);
  // A leaf without length has no direction to divide by, so nothing is added to the path.
  if (len <= 0) return;
  // The vector across the leaf, half the width long. The curves push it out by 1.3 near the base
  // and 0.9 near the tip, so the leaf is fuller at its base.
  const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, x0 + dx * 0.25 + nx * 1.3, y0 + dy * 0.25 + ny * 1.3, x0 + dx * 0.75 + nx * 0.9,
                 y0 + dy * 0.75 + ny * 0.9, x1, y1);
  cairo_curve_to(cr, x0 + dx * 0.75 - nx * 0.9, y0 + dy * 0.75 - ny * 0.9, x0 + dx * 0.25 - nx * 1.3,
                 y0 + dy * 0.25 - ny * 1.3, x0, y0);
  cairo_close_path(cr);
}

void Draw::Teardrop(cairo_t* cr, double x, double y, double r, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_new_sub_path(cr);
  // Runs from -27 to 207 degrees through the bottom, leaving the top open for two curves that meet
  // at the tip, 2.2 r from the centre.
  cairo_arc(cr, 0, 0, r, -kPi * 0.15, kPi * 1.15);
  cairo_curve_to(cr, -r * 0.9, -r * 1.1, -r * 0.25, -r * 1.6, 0, -r * 2.2);
  // Ends exactly where the arc began, so the outline closes without a short extra line.
  cairo_curve_to(cr, r * 0.25, -r * 1.6, r * 0.9, -r * 1.1, r * std::cos(-kPi * 0.15), r * std::sin(-kPi * 0.15));
  cairo_close_path(cr);
  cairo_restore(cr);
}

void Draw::Petal(cairo_t* cr, double x, double y, double r0, double r1, double width, double angle,
                 double tipRoundness) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  const double w = width / 2;
  const double len = r1 - r0;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, -r0);
  // Drawn pointing up and turned by the rotation above. The base is a single point, while the tip
  // is width * tipRoundness across: 0.4 wide with 0.5 gives 0.2.
  cairo_curve_to(cr, w * 0.9, -r0 - len * 0.15, w * 1.1, -r0 - len * 0.6, w * tipRoundness, -r1 + len * 0.05);
  cairo_curve_to(cr, w * tipRoundness * 0.5, -r1 - len * 0.02, -w * tipRoundness * 0.5, -r1 - len * 0.02,
                 -w * tipRoundness, -r1 + len * 0.05);
  cairo_curve_to(cr, -w * 1.1, -r0 - len * 0.6, -w * 0.9, -r0 - len * 0.15, 0, -r0);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void Draw::FillBall(cairo_t* cr, double cx, double cy, double r, const Color& base, double light, double dark) {
  cairo_pattern_t* p =
      cairo_pattern_create_radial(cx - 0.38 * r, cy - 0.42 * r, 0, cx - 0.12 * r, cy - 0.12 * r, 1.22 * r);
  AddStop(p, 0.0, base.Lighter(light));
  AddStop(p, 0.5, base);
  AddStop(p, 0.85, base.Darker(dark * 0.7));
  AddStop(p, 1.0, base.Darker(dark));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so only the local one is dropped here.
  cairo_pattern_destroy(p);
}

void Draw::FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, const Color& c0, const Color& c1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  AddStop(p, 0, c0);
  AddStop(p, 1, c1);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void Draw::RimLight(cairo_t* cr, double cx, double cy, double r, const Color& c, double alpha) {
  cairo_save(cr);
  // Painting covers the whole clip, so the path must already outline the body. The restore removes
  // the clip but leaves the path.
  cairo_clip_preserve(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - 0.2 * r, cy - 0.22 * r, 0.78 * r, cx, cy, 1.02 * r);
  AddStop(p, 0, c.WithAlpha(0));
  AddStop(p, 0.75, c.WithAlpha(alpha * 0.35));
  AddStop(p, 1, c.WithAlpha(alpha));
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void Draw::CoreShadow(cairo_t* cr, double cx, double cy, double r, const Color& c, double alpha) {
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_pattern_t* p =
      cairo_pattern_create_radial(cx - 0.3 * r, cy - 0.35 * r, 0.2 * r, cx - 0.1 * r, cy - 0.1 * r, 1.25 * r);
  AddStop(p, 0, c.WithAlpha(0));
  // At this stop the circle has a radius of 0.83 r and a centre up and left of the body's. It
  // reaches about 1.1 r to the upper left but only 0.56 r to the lower right, so the shadow starts
  // on that side.
  AddStop(p, 0.6, c.WithAlpha(0));
  AddStop(p, 1, c.WithAlpha(alpha));
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void Draw::Gloss(cairo_t* cr, double cx, double cy, double r, double alpha, double spot) {
  cairo_save(cr);
  // The path isn't part of what cairo_save keeps, so the caller's path is gone after this call.
  cairo_new_path(cr);
  // Soft oval.
  const double gx = cx - 0.36 * r, gy = cy - 0.42 * r;
  cairo_translate(cr, gx, gy);
  cairo_rotate(cr, -0.7);
  // Gradient and circle are both defined at unit size after the scaling, so the fade is squashed
  // and tilted together with the oval.
  cairo_scale(cr, 0.42 * r, 0.24 * r);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  AddStop(p, 0, Color(1, 1, 1, alpha));
  AddStop(p, 0.55, Color(1, 1, 1, alpha * 0.55));
  AddStop(p, 1, Color(1, 1, 1, 0));
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  if (spot > 0) {
    cairo_save(cr);
    cairo_new_path(cr);
    Ellipse(cr, cx - 0.5 * r, cy - 0.5 * r, 0.085 * r * spot, 0.06 * r * spot, -0.75);
    // The spot is a little stronger than the oval: an alpha of 0.75 gives 0.95, and the cap holds
    // from 0.8 up.
    Source(cr, Color(1, 1, 1, std::fmin(1.0, alpha + 0.2)));
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// Half of the width falls outside the path. The colour, width, join and cap remain set on the
// context afterwards.
void Draw::StrokeKeep(cairo_t* cr, const Color& c, double width) {
  Source(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
}

void Draw::FillKeep(cairo_t* cr, const Color& c) {
  Source(cr, c);
  cairo_fill_preserve(cr);
}

}  // namespace ContentGen
