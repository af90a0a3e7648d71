/*
 * Shared drawing steps for the theme styles, working in a space where the fruit is the unit
 * circle. The outline width follows from the pixel size, and the body radius from the outline
 * width, so the ball, clip and finish agree on one edge. A body is laid down with Ball, details go
 * on inside ClipBody and a matching restore, and Finish closes with light and outline.
 */
#include "tools/contentgen/ThemeStyle.h"

#include <cmath>

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

Color ThemeStyle::Juice(int fruit) const {
  const Color key = Key(fruit);
  return key.Luma() < 0.25 ? key.Lighter(0.35) : key;
}

double ThemeStyle::OutlineWidth(double px) { return 2.5 * px + 0.022; }

double ThemeStyle::BodyRadius(double px) { return 1.0 - OutlineWidth(px) / 2 - 0.9 * px; }

void ThemeStyle::Ball(cairo_t* cr, double px, const Color& base, double light, double dark) {
  const double r = BodyRadius(px);
  cairo_new_path(cr);
  Draw::Circle(cr, 0, 0, r);
  Draw::FillBall(cr, 0, 0, r, base, light, dark);
}

void ThemeStyle::ClipBody(cairo_t* cr, double px) {
  cairo_save(cr);
  cairo_new_path(cr);
  // The clip reaches halfway into the outer half of the outline, so details run under it without a
  // gap. Restore before Finish, or the clip would trim the outline's outer edge.
  Draw::Circle(cr, 0, 0, BodyRadius(px) + OutlineWidth(px) * 0.25);
  cairo_clip(cr);
  cairo_new_path(cr);
}

void ThemeStyle::Finish(cairo_t* cr, double px, const Color& base, double gloss, double rim) {
  const double r = BodyRadius(px);
  cairo_new_path(cr);
  Draw::Circle(cr, 0, 0, r);
  if (rim > 0) Draw::RimLight(cr, 0, 0, r, base.Lighter(0.6), rim);
  cairo_new_path(cr);
  if (gloss > 0) Draw::Gloss(cr, 0, 0, r, gloss);
  cairo_new_path(cr);
  Draw::Circle(cr, 0, 0, r);
  Draw::StrokeKeep(cr, OutlineColor(base), OutlineWidth(px));
  cairo_new_path(cr);
}

Color ThemeStyle::OutlineColor(const Color& base) { return base.Darker(0.62); }

// Works on the current path, which the caller builds first, and clears it afterwards. The shading
// ball is centred on the path's bounding box, with a radius of at least one pixel so a tiny shape
// still gets a usable gradient.
void ThemeStyle::FillOutlined(cairo_t* cr, double px, const Color& fill, double outlineScale) {
  double x0, y0, x1, y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, r = std::fmax(x1 - x0, y1 - y0) / 2;
  Draw::FillBall(cr, cx, cy, std::fmax(r, px), fill, 0.35, 0.35);
  Draw::StrokeKeep(cr, OutlineColor(fill), OutlineWidth(px) * outlineScale);
  cairo_new_path(cr);
}

void ThemeStyle::SwirlArms(cairo_t* cr, double r, int arms, double twist, const Color& c, double phase,
                           double armShare) {
  constexpr double kPi = 3.14159265358979323846;
  constexpr int kSteps = 40;
  for (int k = 0; k < arms; ++k) {
    const double a0 = phase + k * 2 * kPi / arms;
    const double a1 = a0 + armShare * 2 * kPi / arms;
    cairo_new_sub_path(cr);
    for (int s = 0; s <= kSteps; ++s) {
      const double rr = r * s / kSteps;
      const double a = a0 + twist * rr;
      cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a));
    }
    for (int s = kSteps; s >= 0; --s) {
      const double rr = r * s / kSteps;
      const double a = a1 + twist * rr;
      cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a));
    }
    cairo_close_path(cr);
  }
  Draw::Source(cr, c);
  cairo_fill(cr);
}

void ThemeStyle::Sprinkles(cairo_t* cr, double px, uint64_t seed, int count, double r0, double r1, const Color* colors,
                           int colorCount, double length) {
  constexpr double kPi = 3.14159265358979323846;
  Rng rng(seed);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    const double a = rng.Range(0, 2 * kPi);
    // Drawing the squared distance evenly and taking the root spreads strands evenly over the
    // ring's area; an even distance would crowd them towards the centre.
    const double d = std::sqrt(rng.Range(r0 * r0, r1 * r1));
    const double x = d * std::cos(a), y = d * std::sin(a);
    const double ang = rng.Range(0, kPi);
    const double l = length * rng.Range(0.7, 1.1);
    // The order of random draws is part of the picture: adding or moving one changes the strands
    // that follow for the same seed. At least one colour is needed.
    const Color c = colors[rng.Int(0, colorCount - 1)];
    cairo_new_path(cr);
    cairo_move_to(cr, x - l / 2 * std::cos(ang), y - l / 2 * std::sin(ang));
    cairo_line_to(cr, x + l / 2 * std::cos(ang), y + l / 2 * std::sin(ang));
    const double w = std::fmax(length * 0.38, 2.2 * px);
    Draw::StrokeKeep(cr, c.Darker(0.35), w + std::fmax(px, w * 0.25));
    Draw::StrokeKeep(cr, c, w);
    cairo_new_path(cr);
    cairo_move_to(cr, x - l / 3 * std::cos(ang), y - l / 3 * std::sin(ang) - w * 0.15);
    cairo_line_to(cr, x + l / 4 * std::cos(ang), y + l / 4 * std::sin(ang) - w * 0.15);
    Draw::StrokeKeep(cr, c.Lighter(0.55), w * 0.35);
    cairo_new_path(cr);
  }
}

}  // namespace ContentGen
