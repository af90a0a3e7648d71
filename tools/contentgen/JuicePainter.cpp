/*
 * Paints one small particle texture on a fresh canvas, tinted from a single juice colour. Paint
 * moves the origin to the centre and scales so that the canvas spans -1 to 1 both ways, then hands
 * the context to one of three painters, which work in those units. The seed affects only the
 * splash.
 */
#include "tools/contentgen/JuicePainter.h"

#include <cmath>

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

Canvas JuicePainter::Paint(int kind, const Color& juice, uint64_t seed) {
  Canvas canvas(kSize, kSize);
  cairo_t* cr = canvas.Cr();
  // Translating before scaling puts the origin in the middle. One unit is then 32 pixels, so a
  // shape must stay within radius 1 to avoid being cut off at an edge.
  cairo_translate(cr, kSize / 2.0, kSize / 2.0);
  cairo_scale(cr, kSize / 2.0, kSize / 2.0);
  switch (kind) {
    case 1:
      Splash(cr, juice, seed);
      break;
    case 2:
      Drop(cr, juice);
      break;
    default:
      Sparkle(cr, juice);
      break;
  }
  return canvas;
}

void JuicePainter::Splash(cairo_t* cr, const Color& c, uint64_t seed) {
  Rng rng(seed);
  // A blob with splashing lobes, then drops thrown off around it.
  constexpr int kSteps = 64;
  double lobes[9];
  // The lobes are drawn from the generator before the drops; changing that order changes the shape
  // a seed gives.
  for (double& l : lobes) l = rng.Range(0.0, 0.22);
  cairo_new_path(cr);
  for (int s = 0; s <= kSteps; ++s) {
    const double a = 2 * kPi * s / kSteps;
    double r = 0.5;
    for (int k = 0; k < 9; ++k) {
      // Wraps the angle difference to within half a turn, so lobe 0 swells on both sides of angle
      // 0: at 350 degrees it is 10 degrees away, not 350.
      const double d = std::remainder(a - k * 2 * kPi / 9, 2 * kPi);
      r += lobes[k] * std::exp(-d * d * 40);
    }
    cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
  }
  cairo_close_path(cr);
  for (int i = 0; i < 6; ++i) {
    // The farthest drop reaches 0.86 + 0.1 = 0.96, just inside the canvas. The drops join the
    // blob's path, so one gradient fills them all.
    const double a = rng.Range(0, 2 * kPi), d = rng.Range(0.72, 0.86);
    Draw::Circle(cr, d * std::cos(a), d * std::sin(a), rng.Range(0.05, 0.1));
  }
  cairo_pattern_t* p = cairo_pattern_create_radial(-0.15, -0.15, 0.05, 0, 0, 0.9);
  const Color hi = c.Lighter(0.45), mid = c, lo = c.Darker(0.25);
  cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.5, mid.r, mid.g, mid.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, 1);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this releases only the local one.
  cairo_pattern_destroy(p);
  Draw::Ellipse(cr, -0.18, -0.2, 0.14, 0.08, -0.6);
  Draw::FillKeep(cr, Color(1, 1, 1, 0.7));
  cairo_new_path(cr);
}

void JuicePainter::Drop(cairo_t* cr, const Color& c) {
  cairo_new_path(cr);
  Draw::Teardrop(cr, 0, 0.3, 0.48, 0);
  Draw::FillBall(cr, 0, 0.2, 0.55, c, 0.5, 0.3);
  cairo_new_path(cr);
  Draw::Ellipse(cr, -0.16, 0.18, 0.1, 0.16, 0.3);
  Draw::FillKeep(cr, Color(1, 1, 1, 0.75));
  cairo_new_path(cr);
}

void JuicePainter::Sparkle(cairo_t* cr, const Color& c) {
  const Color light = c.Lighter(0.55);
  cairo_new_path(cr);
  Draw::Circle(cr, 0, 0, 0.95);
  cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 0.95);
  cairo_pattern_add_color_stop_rgba(glow, 0, light.r, light.g, light.b, 0.65);
  cairo_pattern_add_color_stop_rgba(glow, 0.4, c.r, c.g, c.b, 0.25);
  // The glow reaches zero alpha exactly at the circle's radius, which hides its edge.
  cairo_pattern_add_color_stop_rgba(glow, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  Draw::Star(cr, 0, 0, 0.92, 0.14, 4);
  Draw::FillKeep(cr, light);
  cairo_new_path(cr);
  // Turned by 45 degrees, so the small star's points fall between those of the large one.
  Draw::Star(cr, 0, 0, 0.5, 0.08, 4, kPi / 4);
  Draw::FillKeep(cr, light.WithAlpha(0.8));
  cairo_new_path(cr);
  Draw::Circle(cr, 0, 0, 0.16);
  Draw::FillKeep(cr, Color(1, 1, 1, 1));
  cairo_new_path(cr);
}

}  // namespace ContentGen
