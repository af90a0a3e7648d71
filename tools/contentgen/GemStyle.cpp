/*
 * Draws a round cut gem as a ring of flat facets around an eight-sided table, each facet shaded by
 * how far it faces a light at the upper left. Paint works from the rim inwards, then lays on the
 * table's reflection, the shared finish and the glints, so the order decides what stays visible.
 * Key supplies the base colour from which the facet shades are mixed.
 */
#include "tools/contentgen/GemStyle.h"

#include <cmath>
#include <vector>

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

namespace {
constexpr double kPi = 3.14159265358979323846;
const Color kKeys[11] = {
    Color::Hex(0xe0183c),  // ruby
    Color::Hex(0xff8a1c),  // citrine
    Color::Hex(0xffd52e),  // topaz
    Color::Hex(0xa4dd2a),  // peridot
    Color::Hex(0x19b86a),  // emerald
    Color::Hex(0x3fd6e0),  // aquamarine
    Color::Hex(0x2a5fe0),  // sapphire
    Color::Hex(0x9b45e8),  // amethyst
    Color::Hex(0xff7fbf),  // rose quartz
    Color::Hex(0x3a3350),  // onyx
    Color::Hex(0xdff4ff),  // diamond
};

struct Pt {
  double x, y;
};

Pt Polar(double r, double a) { return {r * std::cos(a), r * std::sin(a)}; }

void Facet(cairo_t* cr, const std::vector<Pt>& pts) {
  cairo_new_path(cr);
  for (const Pt& p : pts) cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
}
}  // namespace

// Fruits count from 1, and 12 would come round to ruby again.
Color GemStyle::Key(int fruit) const { return kKeys[(fruit - 1) % 11]; }

void GemStyle::Paint(cairo_t* cr, int fruit, double px) const {
  const Color c = Key(fruit);
  const bool diamond = fruit == 11;
  const bool onyx = fruit == 10;
  const double R = BodyRadius(px);
  // Seeded by the fruit alone, so the facet pattern doesn't depend on the sprite's size. An extra
  // draw shifts the shades of all later facets.
  Rng rng(static_cast<uint64_t>(fruit) * 131);
  cairo_new_path(cr);
  Draw::Circle(cr, 0, 0, R);
  // The outer facets end in straight chords, so slivers of this dark disc show between them and
  // the round edge.
  Draw::FillKeep(cr, c.Darker(0.45));
  cairo_new_path(cr);
  const int n = 8;
  const double rot = -kPi / 2 + kPi / n;
  auto T = [&](int k) { return Polar(R * 0.5, rot + k * 2 * kPi / n); };
  auto S = [&](int k) { return Polar(R * 0.76, rot + (k + 0.5) * 2 * kPi / n); };
  // T, S and G are the corners of the table, the middle ring and the rim. The rim has 16 points,
  // so G(2k) lies in line with T(k) and G(2k + 1) with S(k).
  auto G = [&](int j) { return Polar(R, rot + j * kPi / n); };
  const double light = -3 * kPi / 4;  // from the upper left
  const Color dark = onyx ? Color::Hex(0x141020) : c.Darker(0.55);
  const Color bright = diamond ? Color(1, 1, 1) : c.Lighter(onyx ? 0.35 : 0.55);
  auto shade = [&](double angle, double tilt) {
    double t = 0.5 + tilt * 1.35 * std::cos(angle - light) + rng.Range(-0.26, 0.26);
    t = std::fmin(1, std::fmax(0, t));
    // Up to t = 0.625 the shade runs from dark to the key colour, and past 0.6 it gains bright: t
    // = 0.5 is 0.8 key, t = 1 is 0.88 bright.
    Color col = dark.Mix(c, std::fmin(1, t * 1.6)).Mix(bright, std::fmax(0, t - 0.6) * 2.2);
    if (diamond) col = col.Mix(Color::Hsv(rng.Range(0, 360), 0.35, 1), rng.Unit() < 0.3 ? 0.5 : 0.0);
    return col;
  };
  const Color edge = diamond ? Color(1, 1, 1, 0.7) : c.Lighter(0.7).WithAlpha(0.55);
  // One pixel wide on small sprites, but at least 0.008: at radius 32 px is 0.031 and wins, at
  // radius 250 it is 0.004 and the minimum does.
  const double edgeWidth = std::fmax(1.0 * px, 0.008);
  for (int k = 0; k < n; ++k) {
    const double a = rot + (k + 0.5) * 2 * kPi / n;
    // Upper girdle pair.
    Facet(cr, {S(k), G(2 * k + 1), G(2 * k + 2)});
    Draw::FillKeep(cr, shade(a + 0.2, 0.5));
    Draw::StrokeKeep(cr, edge, edgeWidth);
    Facet(cr, {S(k), G(2 * k), G(2 * k + 1)});
    Draw::FillKeep(cr, shade(a - 0.2, 0.5));
    Draw::StrokeKeep(cr, edge, edgeWidth);
  }
  for (int k = 0; k < n; ++k) {
    // Kite k reaches back to the middle-ring point before it, so k = 0 wraps to S(7).
    const double a = rot + k * 2 * kPi / n;
    // Kite.
    Facet(cr, {T(k), S((k + n - 1) % n), G(2 * k), S(k)});
    Draw::FillKeep(cr, shade(a, 0.42));
    Draw::StrokeKeep(cr, edge, edgeWidth);
    // Star.
    Facet(cr, {T(k), T(k + 1), S(k)});
    Draw::FillKeep(cr, shade(a + kPi / n, 0.3));
    Draw::StrokeKeep(cr, edge, edgeWidth);
  }
  // The table, with a soft reflection.
  std::vector<Pt> table;
  for (int k = 0; k < n; ++k) table.push_back(T(k));
  Facet(cr, table);
  Draw::FillLinear(cr, -0.5, -0.5, 0.5, 0.5, c.Lighter(diamond ? 0.6 : 0.35), c.Mix(dark, 0.25));
  Draw::StrokeKeep(cr, edge, edgeWidth * 1.2);
  cairo_new_path(cr);
  cairo_save(cr);
  Facet(cr, table);
  cairo_clip(cr);
  cairo_move_to(cr, -0.55, 0.05);
  cairo_line_to(cr, 0.05, -0.55);
  cairo_line_to(cr, 0.25, -0.55);
  cairo_line_to(cr, -0.55, 0.25);
  cairo_close_path(cr);
  Draw::FillKeep(cr, Color(1, 1, 1, 0.28));
  cairo_new_path(cr);
  cairo_restore(cr);
  Finish(cr, px, diamond ? Color::Hex(0x7aa8d8) : (onyx ? Color::Hex(0x6a5a90) : c), 0.0, 0.15);
  // Glints.
  const double glints[3][3] = {{-0.38, -0.42, 0.22}, {0.42, 0.3, 0.12}, {-0.1, 0.55, 0.08}};
  for (int i = 0; i < (fruit < 3 ? 1 : 3); ++i) {
    cairo_new_path(cr);
    Draw::Star(cr, glints[i][0], glints[i][1], glints[i][2], glints[i][2] * 0.18, 4);
    Draw::FillKeep(cr, Color(1, 1, 1, 0.95));
    cairo_new_path(cr);
    Draw::Circle(cr, glints[i][0], glints[i][1], glints[i][2] * 0.28);
    Draw::FillKeep(cr, Color(1, 1, 1, 1));
  }
  cairo_new_path(cr);
}

}  // namespace ContentGen
