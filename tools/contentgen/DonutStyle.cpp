/*
 * Paints iced donuts seen from above as cairo shapes centred on the origin. The fruit number
 * selects a table row with the icing colour, the topping and the topping colour. Paint then works
 * from the bottom up: dough ring, edge shading, icing, topping, gloss and outlines, so a later
 * layer covers an earlier one. The icing outline is rebuilt from the same seed whenever it is
 * needed as fill, stroke or clip, which keeps its random drips in the same place. The other random
 * details are also seeded from the fruit number.
 */
#include "tools/contentgen/DonutStyle.h"

#include <cmath>

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Fixed, while the body radius comes from BodyRadius(px), so the width of the ring follows the
// outer radius alone.
constexpr double kHole = 0.2;

enum class Topping { Sprinkles, Drizzle, Dots, Stars, None };
// A toppingColor of 0 means the rainbow set, but only for Sprinkles; the other toppings would take
// it as plain black.
struct Donut {
  uint32_t icing;
  Topping topping;
  uint32_t toppingColor;
};
// Rows are picked with (fruit - 1) % 11, so fruits count from 1 and fruit 12 comes back to the
// first row. A fruit of 0 would give index -1.
const Donut kDonuts[11] = {
    {0xff8fb8, Topping::Sprinkles, 0},        {0x6b3a22, Topping::Drizzle, 0xfff4e8},
    {0xfff4e2, Topping::Sprinkles, 0},        {0x9fd067, Topping::Drizzle, 0x5a3018},
    {0x9b6bd6, Topping::Dots, 0xffffff},      {0xffe066, Topping::Drizzle, 0xffffff},
    {0xff9a3c, Topping::Sprinkles, 0x5a3018}, {0x6ee0c8, Topping::Dots, 0x4a2614},
    {0xe8384f, Topping::Dots, 0xfff4e8},      {0x4aa8ff, Topping::Stars, 0xffffff},
    {0xffb8e0, Topping::Stars, 0xffd84a},
};
const Color kRainbow[5] = {Color::Hex(0xff5c8a), Color::Hex(0x5cc8ff), Color::Hex(0xffe066), Color::Hex(0x7be07b),
                           Color::Hex(0xb98cff)};
}  // namespace

Color DonutStyle::Key(int fruit) const { return Color::Hex(kDonuts[(fruit - 1) % 11].icing); }

// Appends two closed outlines to the current path without clearing it: the wavy outer edge with
// its drips, then the hole's edge. The second runs the other way round, so the hole stays open
// under either fill rule.
void DonutStyle::IcingPath(cairo_t* cr, uint64_t seed, double inner, double outer) {
  Rng rng(seed);
  const double ph = rng.Range(0, 2 * kPi);
  constexpr int kSteps = 120;
  double drip[kSteps + 1];
  for (double& d : drip) d = 0;
  // A few drips run down the sides.
  for (int k = 0; k < 7; ++k) {
    const int at = rng.Int(0, kSteps - 1);
    const double depth = rng.Range(0.04, 0.09);
    // Each drip is a squared cosine over 11 steps of 3 degrees: full depth at s = 0 and nothing at
    // s = -5 and 5, so it blends into the edge.
    for (int s = -5; s <= 5; ++s) {
      // Adding kSteps keeps the index from going negative: at = 2 with s = -5 gives 117.
      const int i = (at + s + kSteps) % kSteps;
      // Taking the larger value lets overlapping drips merge instead of adding up, so none is
      // deeper than 0.09.
      drip[i] = std::fmax(drip[i], depth * std::cos(s * kPi / 10) * std::cos(s * kPi / 10));
    }
  }
  // Step 120 is the same angle as step 0 and needs the same drip, or the outline would jump where
  // it closes.
  drip[kSteps] = drip[0];
  cairo_new_sub_path(cr);
  for (int s = 0; s <= kSteps; ++s) {
    const double a = 2 * kPi * s / kSteps;
    // Whole-number frequencies bring the waves back to their starting value after a full turn.
    const double r = outer + 0.025 * std::sin(5 * a + ph) + 0.015 * std::sin(11 * a) + drip[s];
    cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  for (int s = kSteps; s >= 0; --s) {
    const double a = 2 * kPi * s / kSteps;
    const double r = inner + 0.02 * std::sin(6 * a + ph);
    cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
  }
  cairo_close_path(cr);
}

void DonutStyle::Paint(cairo_t* cr, int fruit, double px) const {
  const Donut& d = kDonuts[(fruit - 1) % 11];
  const Color icing = Color::Hex(d.icing);
  const Color dough = Color::Hex(0xe3a45e);
  const double R = BodyRadius(px);
  const double hole = kHole;
  // The dough ring.
  cairo_new_path(cr);
  // Both circles run the same way, so only the even-odd rule leaves the hole empty. The rule stays
  // set until the end of the method.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  Draw::Circle(cr, 0, 0, R);
  Draw::Circle(cr, 0, 0, hole);
  Draw::FillBall(cr, 0, 0, R, dough, 0.35, 0.4);
  // Rounded like a ring: darker at both edges.
  cairo_save(cr);
  // FillBall kept the ring path, so it can serve as the clip here and confine the shading to the
  // dough.
  cairo_clip_preserve(cr);
  cairo_pattern_t* ring = cairo_pattern_create_radial(0, 0, hole, 0, 0, R);
  cairo_pattern_add_color_stop_rgba(ring, 0, 0.35, 0.15, 0.05, 0.55);
  cairo_pattern_add_color_stop_rgba(ring, 0.3, 0.35, 0.15, 0.05, 0.0);
  cairo_pattern_add_color_stop_rgba(ring, 0.7, 0.35, 0.15, 0.05, 0.0);
  cairo_pattern_add_color_stop_rgba(ring, 1, 0.35, 0.15, 0.05, 0.4);
  cairo_set_source(cr, ring);
  cairo_paint(cr);
  cairo_pattern_destroy(ring);
  cairo_restore(cr);
  // A pale band where the dough rose.
  cairo_new_path(cr);
  Draw::Circle(cr, 0, 0, R * 0.93);
  Draw::StrokeKeep(cr, Color::Hex(0xf7d9a8).WithAlpha(0.6), std::fmax(2 * px, 0.035));
  cairo_new_path(cr);
  // Icing.
  IcingPath(cr, static_cast<uint64_t>(fruit) * 97, hole + 0.1, R * 0.8);
  // Five pastel arms, each offset by a further fifth of a turn, replace the single icing colour
  // and are clipped to the icing shape.
  if (fruit == 11) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    const Color pastels[5] = {Color::Hex(0xffb8e0), Color::Hex(0xb8d8ff), Color::Hex(0xfff0a8), Color::Hex(0xc0f0c8),
                              Color::Hex(0xd8c0ff)};
    for (int k = 0; k < 5; ++k) {
      cairo_new_path(cr);
      SwirlArms(cr, 1.0, 1, 2.2, pastels[k], k * 2 * kPi / 5, 0.2 * 1.02);
    }
    cairo_restore(cr);
    // The arms used up the path, so the outline is built again for the stroke below.
    IcingPath(cr, static_cast<uint64_t>(fruit) * 97, hole + 0.1, R * 0.8);
  } else {
    Draw::FillBall(cr, 0, 0, R, icing, 0.35, 0.3);
  }
  Draw::StrokeKeep(cr, icing.Darker(0.35), OutlineWidth(px) * 0.6);
  cairo_new_path(cr);
  // Toppings on the icing.
  cairo_save(cr);
  IcingPath(cr, static_cast<uint64_t>(fruit) * 97, hole + 0.1, R * 0.8);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  cairo_new_path(cr);
  const Color tc = Color::Hex(d.toppingColor);
  Rng rng(static_cast<uint64_t>(fruit) * 13);
  switch (d.topping) {
    case Topping::Sprinkles:
      if (d.toppingColor == 0) {
        Sprinkles(cr, px, fruit * 7, 34 + fruit * 3, hole + 0.15, 0.72, kRainbow, 5, 0.1);
      } else {
        Sprinkles(cr, px, fruit * 7, 34 + fruit * 3, hole + 0.15, 0.72, &tc, 1, 0.1);
      }
      break;
    case Topping::Drizzle:
      cairo_move_to(cr, -0.9, -0.6);
      // Zigzags from x = -0.75 to 0.77 and overshoots the icing at top and bottom; the clip trims
      // the ends.
      for (int i = 0; i < 9; ++i) cairo_line_to(cr, -0.75 + i * 0.19, (i % 2) ? -0.85 : 0.75);
      Draw::StrokeKeep(cr, tc.Darker(0.25).WithAlpha(0.5), std::fmax(2.5 * px, 0.07));
      Draw::StrokeKeep(cr, tc, std::fmax(1.8 * px, 0.05));
      break;
    case Topping::Dots:
      for (int i = 0; i < 30 + fruit * 2; ++i) {
        // These draws share one generator, so adding or reordering a draw moves all later dots.
        const double a = rng.Range(0, 2 * kPi), dd = rng.Range(hole + 0.16, 0.72);
        Draw::Circle(cr, dd * std::cos(a), dd * std::sin(a), rng.Range(0.025, 0.04));
        Draw::FillKeep(cr, tc);
        cairo_new_path(cr);
      }
      break;
    case Topping::Stars:
      for (int i = 0; i < 14; ++i) {
        // Odd stars sit on the outer circle at 0.62 and even ones on the inner at 0.45, with a
        // little random shift in angle.
        const double a = i * 2 * kPi / 14 + rng.Range(-0.1, 0.1), dd = (i % 2) ? 0.62 : 0.45;
        Draw::SoftStar(cr, dd * std::cos(a), dd * std::sin(a), 0.07, 0.035, 5, rng.Range(0, 1));
        Draw::FillBall(cr, dd * std::cos(a), dd * std::sin(a), 0.07, tc, 0.4, 0.3);
        Draw::StrokeKeep(cr, tc.Darker(0.4), std::fmax(px, 0.01));
        cairo_new_path(cr);
      }
      break;
    case Topping::None:
      break;
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  // Gloss on the icing, outline round the outside and the hole.
  Draw::Gloss(cr, 0, 0, R, 0.7, 0.9);
  cairo_new_path(cr);
  Draw::Circle(cr, 0, 0, R);
  Draw::StrokeKeep(cr, OutlineColor(dough), OutlineWidth(px));
  cairo_new_path(cr);
  Draw::Circle(cr, 0, 0, hole);
  Draw::StrokeKeep(cr, OutlineColor(dough), OutlineWidth(px) * 0.8);
  cairo_new_path(cr);
  // Puts back cairo's default rule, so shapes drawn next in this context don't inherit even-odd.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

}  // namespace ContentGen
