/*
 * Draws flower heads around the origin from rings of petals and a round centre. Paint picks a
 * recipe by fruit number, stacks its parts from back to front, and then lays the same shading over
 * the result. PetalRing and Centre leave an empty path behind, and the recipes rely on that when
 * they add lines of their own. The flower needs a transparent surface to itself, because the
 * cherry blossom erases pixels and the final shading keeps to what is already painted.
 */
#include "tools/contentgen/BlossomStyle.h"

#include <cmath>

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

namespace {
constexpr double kPi = 3.14159265358979323846;
const Color kKeys[11] = {
    Color::Hex(0x6fb6ff),  // forget-me-not
    Color::Hex(0xfdfbf5),  // daisy
    Color::Hex(0xffd21f),  // buttercup
    Color::Hex(0x8e5bd6),  // violet
    Color::Hex(0xffb0cc),  // cherry blossom
    Color::Hex(0xf0322d),  // poppy
    Color::Hex(0xff9a1a),  // marigold
    Color::Hex(0x8aa0ff),  // hydrangea
    Color::Hex(0xffc21a),  // sunflower
    Color::Hex(0xd6336c),  // rose
    Color::Hex(0xff7a5c),  // dahlia
};
}  // namespace

// Fruit numbers start at 1, so 1 reads entry 0 and 11 reads entry 10; 12 wraps round to entry 0. A
// number below 1 is not allowed for: 0 would give index -1.
Color BlossomStyle::Key(int fruit) const { return kKeys[(fruit - 1) % 11]; }

// Draws the petals one by one, each filled and outlined before the next, so every petal overlaps
// the one before it. Angle 0 points up and angles grow clockwise; r0 and r1 are where the petal
// starts and ends along its direction.
void BlossomStyle::PetalRing(cairo_t* cr, double px, int count, double r0, double r1, double width, double phase,
                             const Color& base, const Color& tip, double roundness) {
  for (int i = 0; i < count; ++i) {
    const double a = phase + i * 2 * kPi / count;
    cairo_new_path(cr);
    Draw::Petal(cr, 0, 0, r0, r1, width, a, roundness);
    // Gradient along the petal, lit from the upper left.
    const double sx = std::sin(a), sy = -std::cos(a);
    const double lit = 0.5 + 0.5 * std::cos(a + kPi / 4 + kPi / 2);
    // The gradient line runs along this petal from r0 to r1, so base sits at the root and tip at
    // the outer end whatever the angle.
    cairo_pattern_t* p = cairo_pattern_create_linear(sx * r0, sy * r0, sx * r1, sy * r1);
    // lit runs from 0 to 1 and trades one change for the other: at 0 the root is darkened by 0.25
    // and the tip gets no lightening, at 1 it is the reverse.
    const Color b = base.Darker(0.25 * (1 - lit)), t = tip.Lighter(0.25 * lit);
    cairo_pattern_add_color_stop_rgba(p, 0, b.r, b.g, b.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, t.r, t.g, t.b, 1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source pattern, so ours can be dropped here.
    cairo_pattern_destroy(p);
    Draw::StrokeKeep(cr, OutlineColor(base).WithAlpha(0.85), OutlineWidth(px) * 0.55);
    cairo_new_path(cr);
  }
}

// Draws the disc with its outline, then the dots on top. A dotCount of 0 is valid and gives a
// plain disc: the loop body, which divides by dotCount, does not run.
void BlossomStyle::Centre(cairo_t* cr, double px, double r, const Color& c, const Color& dots, int dotCount) {
  cairo_new_path(cr);
  Draw::Circle(cr, 0, 0, r);
  Draw::FillBall(cr, 0, 0, r, c, 0.4, 0.4);
  Draw::StrokeKeep(cr, OutlineColor(c), OutlineWidth(px) * 0.6);
  cairo_new_path(cr);
  // Seeds in a sunflower spiral.
  const double golden = kPi * (3 - std::sqrt(5.0));
  for (int i = 0; i < dotCount; ++i) {
    // The square root spaces the dots evenly by area, and the golden angle keeps them from lining
    // up. For the daisy (r = 0.3, 30 dots) the first lies about 0.033 from the middle and the last
    // about 0.253; with a dot radius of about 0.041 they stay inside the disc.
    const double d = r * 0.85 * std::sqrt((i + 0.5) / dotCount), a = i * golden;
    Draw::Circle(cr, d * std::cos(a), d * std::sin(a), r * 0.75 / std::sqrt(static_cast<double>(dotCount)));
    Draw::FillKeep(cr, dots);
    cairo_new_path(cr);
  }
}

void BlossomStyle::Paint(cairo_t* cr, int fruit, double px) const {
  const Color c = Key(fruit);
  const double R = BodyRadius(px);
  switch (fruit) {
    case 1:
      // The back ring is turned by kPi / 5, half the spacing of five petals, so its darker petals
      // show through the gaps of the front ring.
      PetalRing(cr, px, 5, 0.05, R, 1.25, 0.3 + kPi / 5, c.Darker(0.35), c.Darker(0.1), 0.5);
      PetalRing(cr, px, 5, 0.05, R, 1.25, 0.3, c.Darker(0.1), c.Lighter(0.2), 0.5);
      Centre(cr, px, 0.24, Color::Hex(0xffe066), Color::Hex(0xffffff).WithAlpha(0.0), 0);
      Draw::Circle(cr, 0, 0, 0.1);
      Draw::FillKeep(cr, Color::Hex(0xffa41c));
      break;
    case 2:
      // Fourteen petals are about 0.449 apart; the phases 0.11 and 0.33 differ by about half of
      // that, which staggers the two rings.
      PetalRing(cr, px, 14, 0.2, R, 0.36, 0.11, Color::Hex(0xe6e0f0), c, 0.8);
      PetalRing(cr, px, 14, 0.2, R * 0.9, 0.32, 0.33, Color::Hex(0xefeaf6), c, 0.8);
      Centre(cr, px, 0.3, Color::Hex(0xffc61f), Color::Hex(0xe09a10), 30);
      break;
    case 3:
      PetalRing(cr, px, 5, 0.05, R, 1.3, kPi / 5, c.Darker(0.35), c.Darker(0.05), 0.5);
      PetalRing(cr, px, 5, 0.05, R, 1.3, 0.0, c.Darker(0.15), c.Lighter(0.25), 0.5);
      Centre(cr, px, 0.22, Color::Hex(0x9acd32), Color::Hex(0xffe066), 14);
      break;
    case 4: {
      PetalRing(cr, px, 5, 0.05, R, 1.25, 0.0, c.Darker(0.4), c.Darker(0.1), 0.5);
      PetalRing(cr, px, 5, 0.05, R, 1.25, kPi / 5, c.Darker(0.15), c.Lighter(0.2), 0.5);
      // Dark streaks on the petals.
      for (int i = 0; i < 5; ++i) {
        // The same phase as the front ring, so the three streaks, fanned by 0.15 either way,
        // follow the middle of each front petal.
        const double a = kPi / 5 + i * 2 * kPi / 5;
        for (int k = -1; k <= 1; ++k) {
          cairo_move_to(cr, 0.18 * std::sin(a), -0.18 * std::cos(a));
          cairo_line_to(cr, 0.5 * std::sin(a + k * 0.15), -0.5 * std::cos(a + k * 0.15));
        }
      }
      // One stroke for all the streaks: strokes made one at a time would darken where the
      // translucent lines meet.
      Draw::StrokeKeep(cr, c.Darker(0.55).WithAlpha(0.7), std::fmax(1.2 * px, 0.02));
      cairo_new_path(cr);
      Centre(cr, px, 0.15, Color::Hex(0xfff6d0), Color::Hex(0xffc61f), 5);
      break;
    }
    case 5: {
      PetalRing(cr, px, 5, 0.05, R, 1.3, kPi / 5, Color::Hex(0xf070a0), Color::Hex(0xffc8dc), 0.5);
      PetalRing(cr, px, 5, 0.05, R, 1.3, 0.0, Color::Hex(0xff86ae), Color::Hex(0xffe4ee), 0.5);
      // The notch at each petal tip.
      for (int i = 0; i < 5; ++i) {
        // Matches the front ring's phase of 0, so each notch lands on a front petal's tip.
        const double a = i * 2 * kPi / 5;
        cairo_save(cr);
        cairo_rotate(cr, a);
        cairo_move_to(cr, -0.09, -R - 0.05);
        cairo_line_to(cr, 0, -R + 0.13);
        cairo_line_to(cr, 0.09, -R - 0.05);
        cairo_close_path(cr);
        // Restoring undoes the rotation but not the path, which is not part of the saved state.
        // The five triangles therefore collect into one path.
        cairo_restore(cr);
      }
      // CLEAR cuts the notches through to transparency, back ring included. The operator must go
      // back to OVER before anything else is drawn, or the stamens would erase as well.
      cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
      cairo_fill(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * kPi / 10;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0.32 * std::cos(a), 0.32 * std::sin(a));
      }
      Draw::StrokeKeep(cr, Color::Hex(0xd94a80), std::fmax(px, 0.018));
      cairo_new_path(cr);
      for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * kPi / 10;
        Draw::Circle(cr, 0.32 * std::cos(a), 0.32 * std::sin(a), 0.04);
        Draw::FillKeep(cr, Color::Hex(0xffd84a));
        cairo_new_path(cr);
      }
      // Drawn after the stamens to hide the point where their threads meet.
      Centre(cr, px, 0.1, Color::Hex(0xff5c8a), Color(1, 1, 1, 0), 0);
      break;
    }
    case 6:
      PetalRing(cr, px, 4, 0.05, R, 1.6, 0.4, Color::Hex(0xc81e22), Color::Hex(0xff5a40), 0.5);
      PetalRing(cr, px, 4, 0.05, R * 0.8, 1.3, 0.4 + kPi / 4, Color::Hex(0xd02428), Color::Hex(0xff6a4a), 0.5);
      Centre(cr, px, 0.22, Color::Hex(0x2a2430), Color::Hex(0x6a5a8a), 12);
      break;
    case 7:
      for (int layer = 0; layer < 4; ++layer) {
        // Each layer is smaller and has two petals fewer: layer 0 has 12 petals reaching R, layer
        // 3 has 6 reaching 0.34 R. Going from large to small leaves the outer tips visible.
        const double r1 = R * (1 - layer * 0.22);
        PetalRing(cr, px, 12 - layer * 2, 0.05, r1, 0.62 - layer * 0.08, layer * 0.35,
                  c.Darker(0.3).HueShift(-layer * 5), c.Lighter(0.2 + layer * 0.1).HueShift(layer * 4), 0.6);
      }
      Centre(cr, px, 0.12, Color::Hex(0xd06a0a), Color::Hex(0xffc040), 6);
      break;
    case 8: {
      // Clustered florets.
      cairo_new_path(cr);
      Draw::Circle(cr, 0, 0, R);
      // A darker ball underneath fills the gaps between the florets, so they read as shadow.
      Draw::FillBall(cr, 0, 0, R, c.Darker(0.3), 0.2, 0.3);
      Draw::StrokeKeep(cr, OutlineColor(c), OutlineWidth(px) * 0.6);
      cairo_new_path(cr);
      const double golden = kPi * (3 - std::sqrt(5.0));
      const int n = 26;
      // Counts down because the index grows with the distance from the middle: the outer florets
      // go first and the inner ones overlap them.
      for (int i = n - 1; i >= 0; --i) {
        const double d = 0.78 * std::sqrt((i + 0.5) / n), a = i * golden;
        const double x = d * std::cos(a), y = d * std::sin(a);
        // i % 3 - 1 cycles through -1, 0 and 1, which shifts the hue by -12, 0 or 12 so that
        // neighbours differ. Florets near the middle are lightened more.
        const Color fc = c.HueShift((i % 3 - 1) * 12).Lighter(0.1 + 0.2 * (1 - d));
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        for (int k = 0; k < 4; ++k) {
          cairo_new_path(cr);
          Draw::Petal(cr, 0, 0, 0.0, 0.17, 0.2, k * kPi / 2, 1.0);
          Draw::FillKeep(cr, fc);
          Draw::StrokeKeep(cr, OutlineColor(c).WithAlpha(0.7), OutlineWidth(px) * 0.4);
        }
        cairo_new_path(cr);
        Draw::Circle(cr, 0, 0, 0.025);
        Draw::FillKeep(cr, Color::Hex(0xfff6c0));
        cairo_restore(cr);
      }
      cairo_new_path(cr);
      break;
    }
    case 9:
      PetalRing(cr, px, 20, 0.3, R, 0.34, 0.0, Color::Hex(0xf5a000), c.Lighter(0.2), 0.4);
      PetalRing(cr, px, 20, 0.3, R * 0.88, 0.3, kPi / 20, Color::Hex(0xffb000), c.Lighter(0.3), 0.4);
      // The petals start at 0.3, so a centre of radius 0.46 hides their roots.
      Centre(cr, px, 0.46, Color::Hex(0x6a3a14), Color::Hex(0x3a1e0a), 90);
      break;
    case 10: {
      // Rose: outer petals, then tightening rings to a spiral bud.
      PetalRing(cr, px, 6, 0.05, R, 1.1, kPi / 6, c.Darker(0.4), c.Darker(0.1), 0.55);
      PetalRing(cr, px, 6, 0.05, R, 1.1, 0.0, c.Darker(0.2), c.Lighter(0.15), 0.55);
      PetalRing(cr, px, 5, 0.05, R * 0.78, 1.0, 0.5, c.Darker(0.1), c.Lighter(0.2), 0.55);
      PetalRing(cr, px, 4, 0.05, R * 0.56, 0.9, 1.1, c, c.Lighter(0.25), 0.55);
      cairo_new_path(cr);
      Draw::Circle(cr, 0, 0, 0.3);
      Draw::FillBall(cr, 0, 0, 0.3, c.Darker(0.1), 0.3, 0.3);
      cairo_new_path(cr);
      for (int i = 0; i < 40; ++i) {
        // The spiral winds inwards through almost 2.5 turns, from radius 0.28 to 0.007 at i = 39.
        // The first cairo_line_to acts as a move because the path is empty.
        const double t = i / 40.0, a = t * 5 * kPi, r = 0.28 * (1 - t);
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
      }
      Draw::StrokeKeep(cr, c.Darker(0.5), std::fmax(1.6 * px, 0.03));
      cairo_new_path(cr);
      break;
    }
    default: {
      // Dahlia: layers of pointed petals from coral to gold.
      const Color outer = Color::Hex(0xf0506a), inner = Color::Hex(0xffc24a);
      for (int layer = 0; layer < 5; ++layer) {
        // t goes from 0 at the outer layer to 1 at the inner one and mixes the two colours; this
        // recipe does not use c. The layers shrink from 16 petals reaching R to 8 reaching 0.32 R.
        const double t = layer / 4.0;
        const Color col = outer.Mix(inner, t);
        PetalRing(cr, px, 16 - layer * 2, 0.05, R * (1 - layer * 0.17), 0.36 - layer * 0.02, layer * 0.25,
                  col.Darker(0.2), col.Lighter(0.3), 0.35);
      }
      Centre(cr, px, 0.09, Color::Hex(0xffd84a), Color::Hex(0xe09a10), 5);
      break;
    }
  }
  // A soft light over the whole flower keeps it round like the other themes.
  cairo_new_path(cr);
  cairo_save(cr);
  // ATOP colours just the pixels that are already painted, so the gaps between petals and the
  // notches stay transparent. The restore below puts the previous operator back.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  Draw::Circle(cr, 0, 0, R);
  Draw::CoreShadow(cr, 0, 0, R, Color::Hex(0x2a1030), 0.3);
  cairo_new_path(cr);
  Draw::Gloss(cr, 0, 0, R, 0.35, 0.0);
  cairo_restore(cr);
  cairo_new_path(cr);
}

}  // namespace ContentGen
