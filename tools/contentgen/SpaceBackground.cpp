/*
 * Paints a space scene as three layers: a backdrop of glows, stars and a planet, a cratered floor,
 * and clusters of crystals for the sides. Soft glows are laid over flat shapes for light, and
 * later shapes cover earlier ones.
 */
#include "tools/contentgen/SpaceBackground.h"

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

// Works in a frame moved to the foot and rotated there, so the crystal leans about its base. A
// positive tilt leans it to the right; the tip is 1.6 * s from the foot, 128 units for s = 80.
void SpaceBackground::Crystal(cairo_t* cr, double x, double y, double s, const Color& c, double tilt) {
  cairo_save(cr);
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
  // Drawn after the restore, so the halo is centred straight above the foot at half the crystal's
  // height, whatever the tilt.
  Glow(cr, x, y - s * 0.8, s * 1.4, c.Lighter(0.4), 0.25);
}

void SpaceBackground::Backdrop(cairo_t* cr) const {
  // Deep space.
  Vertical(cr, 0, 0, W, H, {{0, 0x0e0828}, {0.5, 0x24124e}, {1, 0x3a1a66}});
  Glow(cr, 300, 600, 520, Color::Hex(0xff5ab8), 0.28);
  Glow(cr, 800, 1000, 600, Color::Hex(0x4ab8ff), 0.25);
  Glow(cr, 500, 300, 380, Color::Hex(0x9a6aff), 0.25);
  Stars(cr, 909, 170, 0, 1700, Color::Hex(0xffffff));
  cairo_new_path(cr);
  // The planet follows the stars so that it hides those behind it.
  Draw::Circle(cr, 850, 330, 90);
  Draw::FillBall(cr, 850, 330, 90, Color::Hex(0xffa85a), 0.4, 0.5);
  cairo_new_path(cr);
  Draw::Ellipse(cr, 850, 330, 170, 36, -0.3);
  Draw::StrokeKeep(cr, Color::Hex(0xffe0a0).WithAlpha(0.8), 10);
  cairo_new_path(cr);
}

void SpaceBackground::Bottom(cairo_t* cr) const {
  // Moon surface.
  Rng rng(36894);
  const Color rock = Color::Hex(0x9a92b8);
  FloorBody(cr, rock, kFloor - 10);
  for (int i = 0; i < 12; ++i) {
    const double x = rng.Range(30, kBottomW - 30), y = rng.Range(kFloor + 40, kBottomH - 30), r = rng.Range(18, 42);
    cairo_new_path(cr);
    Draw::Ellipse(cr, x, y, r, r * 0.45);
    Draw::FillKeep(cr, rock.Darker(0.25));
    cairo_new_path(cr);
    // A lighter, smaller floor shifted by 3 leaves a wider dark rim at the upper left. For r = 40
    // the rim is 11 wide on the left and 5 on the right.
    Draw::Ellipse(cr, x + 3, y + 3, r * 0.8, r * 0.3);
    Draw::FillKeep(cr, rock.Darker(0.1));
  }
  cairo_new_path(cr);
}

void SpaceBackground::Decoration(cairo_t* cr) const {
  const double y = kDecoH;  // props stand on the bottom edge
  BothSides([&](double x, double d) {
    Crystal(cr, x, y, 80, Color::Hex(0x5ae0ff), -0.2 * d);
    // Multiplying both offset and tilt by d makes the cluster a mirror image when d changes sign.
    Crystal(cr, x + d * 60, y, 60, Color::Hex(0xc07aff), 0.3 * d);
    Crystal(cr, x - d * 40, y, 45, Color::Hex(0xff7ad8), -0.5 * d);
  });
}

}  // namespace ContentGen
