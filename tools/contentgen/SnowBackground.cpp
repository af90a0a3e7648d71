/*
 * Paints a snow scene in three separate layers: a backdrop of sky, hills and flakes, a floor of
 * drifts, and props for the sides. Within each layer later shapes cover earlier ones, so the order
 * of calls sets the depth. Pine and Snowman take the point where the prop touches the ground and a
 * size s that scales their proportions. Random positions come from fixed seeds.
 */
#include "tools/contentgen/SnowBackground.h"

#include <initializer_list>
#include <utility>

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

// Draws the trunk, then three tiers from the bottom up so that each overlaps the one below. The
// tip is 1.33 * s above y, which makes 266 units for s = 200.
void SnowBackground::Pine(cairo_t* cr, double x, double y, double s, bool snow) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x - s * 0.08, y - s * 0.25, s * 0.16, s * 0.25);
  Draw::FillKeep(cr, Color::Hex(0x7a4a26));
  cairo_new_path(cr);
  const Color green = Color::Hex(0x2f8a4a);
  for (int k = 0; k < 3; ++k) {
    // Each tier is higher and narrower: the half width goes 0.5, 0.38, 0.26 of s. The lowest base,
    // at 0.2 * s, hides the top of the trunk, which reaches 0.25 * s.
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
      // The cap's lower corners stay inside the sloping edges of the tier, so green remains
      // visible beside the snow.
      cairo_line_to(cr, x + half * 0.5, top + (base - top) * 0.45);
      cairo_curve_to(cr, x + half * 0.2, top + (base - top) * 0.6, x - half * 0.2, top + (base - top) * 0.4,
                     x - half * 0.5, top + (base - top) * 0.5);
      cairo_close_path(cr);
      Draw::FillKeep(cr, Color::Hex(0xffffff));
    }
  }
  cairo_new_path(cr);
}

void SnowBackground::Snowman(cairo_t* cr, double x, double y, double s) {
  const Color snow = Color::Hex(0xf4f9ff);
  // Each pair is the height of a ball's centre and its radius, in units of s. The body spans 0 to
  // 1.1 and the head 0.95 to 1.75, so the head sinks a little into the body.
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
  // The scarf sags to about 0.975 * s at its middle and comes after both balls, covering the joint
  // between them.
  cairo_move_to(cr, x - s * 0.4, y - s * 1.05);
  cairo_curve_to(cr, x - s * 0.1, y - s * 0.95, x + s * 0.1, y - s * 0.95, x + s * 0.4, y - s * 1.05);
  Draw::StrokeKeep(cr, Color::Hex(0xe0263a), s * 0.12);
  cairo_new_path(cr);
}

void SnowBackground::Backdrop(cairo_t* cr) const {
  // Snowy hills.
  Rng rng(54020);
  Vertical(cr, 0, 0, W, H, {{0, 0xa8dcff}, {0.6, 0xe2f4ff}, {1, 0xffffff}});
  Hills(cr, 1250, 160, H, Color::Hex(0xd6ecff), 71);
  Hills(cr, 1450, 80, H, Color::Hex(0xeaf6ff), 72);
  for (int i = 0; i < 90; ++i) {
    const double x = rng.Range(0, W), y = rng.Range(0, 1700), r = rng.Range(4, 12);
    cairo_new_path(cr);
    Draw::Circle(cr, x, y, r);
    Draw::FillKeep(cr, Color(1, 1, 1, 0.85));
  }
  cairo_new_path(cr);
}

void SnowBackground::Bottom(cairo_t* cr) const {
  // Snow drifts.
  Rng rng(28696);
  const Color snow = Color::Hex(0xeaf6ff);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, kBottomH);
  cairo_line_to(cr, 0, kFloor);
  // The bound includes kBottomW so that the last drift ends beyond the right edge and leaves no
  // gap. Control points 30 above the floor give a crest of 22.5.
  for (double x = 0; x <= kBottomW; x += 120)
    cairo_curve_to(cr, x + 30, kFloor - 30, x + 90, kFloor - 30, x + 120, kFloor);
  cairo_line_to(cr, kBottomW, kBottomH);
  cairo_close_path(cr);
  Draw::FillLinear(cr, 0, kFloor - 30, 0, kBottomH, Color::Hex(0xffffff), Color::Hex(0xbcdcf5));
  Outline(cr, Color::Hex(0xa8c8e8), 4);
  cairo_new_path(cr);
  for (int i = 0; i < 5; ++i) {
    const double y = kFloor + 60 + i * 60;
    // Each move starts a new subpath, so the single stroke after the loop draws all five ripples.
    cairo_move_to(cr, rng.Range(0, 300), y);
    cairo_curve_to(cr, 400, y - 20, 700, y + 20, rng.Range(800, kBottomW), y);
  }
  Draw::StrokeKeep(cr, snow.Darker(0.12).WithAlpha(0.5), 5);
  cairo_new_path(cr);
}

void SnowBackground::Decoration(cairo_t* cr) const {
  const double y = kDecoH;  // props stand on the bottom edge
  BothSides([&](double x, double d) {
    Pine(cr, x, y, 200, true);
    // The snowman's left side reaches x + 89.5, inside the pine's half width of 100, so it is
    // drawn second to stand in front.
    if (d > 0) Snowman(cr, x + 150, y, 110);
  });
}

}  // namespace ContentGen
