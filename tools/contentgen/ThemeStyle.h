#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>

#include "tools/contentgen/Color.h"

namespace ContentGen {

// One fruit theme: how each of its eleven sizes looks. A style paints fruit 1..11 so that the
// picture fills the circle of radius 1 around the origin (the collider), y pointing down; `px` is
// the size of one output pixel in those units, so outlines and details stay crisp at any size.
class ThemeStyle {
 public:
  virtual ~ThemeStyle() = default;

  virtual std::string Name() const = 0;
  virtual void Paint(cairo_t* cr, int fruit, double px) const = 0;
  // The colour a fruit is known by; juice, previews and icons use it.
  virtual Color Key(int fruit) const = 0;
  // The colour of its juice; very dark keys are lifted so the burst still reads on the board.
  virtual Color Juice(int fruit) const;

 protected:
  // Outline width in units: a little thicker on bigger fruits, never thinner than 2.5 px.
  static double OutlineWidth(double px);
  // Radius of the body inside its outline.
  static double BodyRadius(double px);
  // A shaded ball of `base` colour as the body; leaves the body circle as the current path.
  static void Ball(cairo_t* cr, double px, const Color& base, double light = 0.45, double dark = 0.4);
  // Restricts drawing to the body (until the matching cairo_restore).
  static void ClipBody(cairo_t* cr, double px);
  // Bounce light, gloss and the outline of the body.
  static void Finish(cairo_t* cr, double px, const Color& base, double gloss = 0.7, double rim = 0.25);
  static Color OutlineColor(const Color& base);
  // A small shape with its own outline and shading (leaves, stems, caps).
  static void FillOutlined(cairo_t* cr, double px, const Color& fill, double outlineScale = 0.8);
  // Filled spiral arms of colour `c` out to radius r, `twist` radians per unit of radius.
  static void SwirlArms(cairo_t* cr, double r, int arms, double twist, const Color& c, double phase = 0,
                        double armShare = 0.5);
  // Little sugar strands in the given colours, seeded, within radius r0..r1.
  static void Sprinkles(cairo_t* cr, double px, uint64_t seed, int count, double r0, double r1, const Color* colors,
                        int colorCount, double length = 0.09);
};

}  // namespace ContentGen
