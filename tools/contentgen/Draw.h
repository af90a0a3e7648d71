#pragma once
#include <cairo.h>

#include "tools/contentgen/Color.h"

namespace ContentGen {

// Paths and finishes shared by every painter. Path functions start a new sub-path and leave it
// as the current path; finishes work on the current path and keep it.
class Draw {
 public:
  static void Source(cairo_t* cr, const Color& c);

  static void Circle(cairo_t* cr, double x, double y, double r);
  static void Ellipse(cairo_t* cr, double x, double y, double rx, double ry, double angle = 0);
  static void RoundRect(cairo_t* cr, double x, double y, double w, double h, double radius);
  static void Star(cairo_t* cr, double x, double y, double rOuter, double rInner, int points, double angle = 0);
  // A star with rounded points, the friendly kind.
  static void SoftStar(cairo_t* cr, double x, double y, double rOuter, double rInner, int points, double angle = 0);
  static void Polygon(cairo_t* cr, double x, double y, double r, int sides, double angle = 0);
  static void Heart(cairo_t* cr, double x, double y, double size);
  // A leaf from (x0, y0) to its tip (x1, y1), `width` across at its widest.
  static void Leaf(cairo_t* cr, double x0, double y0, double x1, double y1, double width);
  // A drop with its round end at (x, y), radius r, pointing towards `angle` (radians, 0 = up).
  static void Teardrop(cairo_t* cr, double x, double y, double r, double angle);
  // A petal of a flower centred at (x, y): from radius r0 out to r1, `width` wide, at `angle`.
  static void Petal(cairo_t* cr, double x, double y, double r0, double r1, double width, double angle,
                    double tipRoundness = 0.5);

  // Fills the current path with a ball-like radial gradient lit from the top left.
  static void FillBall(cairo_t* cr, double cx, double cy, double r, const Color& base, double light = 0.45,
                       double dark = 0.4);
  static void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, const Color& c0, const Color& c1);
  // A soft bounce light along the lower right edge, clipped to the current path.
  static void RimLight(cairo_t* cr, double cx, double cy, double r, const Color& c, double alpha);
  // A darkening towards the lower right edge, clipped to the current path.
  static void CoreShadow(cairo_t* cr, double cx, double cy, double r, const Color& c, double alpha);
  // The glossy highlight of a round body: a soft oval and a bright spot, upper left.
  static void Gloss(cairo_t* cr, double cx, double cy, double r, double alpha = 0.75, double spot = 1.0);
  static void StrokeKeep(cairo_t* cr, const Color& c, double width);
  static void FillKeep(cairo_t* cr, const Color& c);
};

}  // namespace ContentGen
