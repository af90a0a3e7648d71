#pragma once
#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "tools/contentgen/Color.h"

namespace ContentGen {

// One box background: its three pictures, drawn in canvas units of a 1080 x 1920 portrait screen:
//   backdrop   kBackdropW x kBackdropH: the whole play field behind the box ("bgN_2", "bc1");
//   bottom     kBottomW x kBottomH: the box floor, its top kLip units a ragged edge (grass, icing)
//              over the floor line ("bgN_1", "bc1_d");
//   decoration kDecoW x kDecoH: props standing on the floor at both sides, bottom-aligned with the
//              floor line ("bgN_3").
// Each picture seeds its own random stream, so the pictures never depend on the order they are made.
class BackgroundStyle {
 public:
  static constexpr int kBackdropW = 1080, kBackdropH = 1920;
  static constexpr int kBottomW = 1080, kBottomH = 400, kLip = 70;
  static constexpr int kDecoW = 1080, kDecoH = 300;

  virtual ~BackgroundStyle() = default;

  virtual void Backdrop(cairo_t* cr) const = 0;
  virtual void Bottom(cairo_t* cr) const = 0;
  virtual void Decoration(cairo_t* cr) const = 0;

 protected:
  // The backdrop's size and the floor line of the bottom, as drawing units.
  static constexpr double W = kBackdropW;
  static constexpr double H = kBackdropH;
  static constexpr double kFloor = kLip;

  // Gradient stops: position 0..1 and colour 0xRRGGBB.
  using Stops = std::initializer_list<std::pair<double, uint32_t>>;

  // ---- skies and grounds ----
  // A rectangle filled with a top-to-bottom gradient.
  static void Vertical(cairo_t* cr, double x, double y, double w, double h, Stops stops);
  // A soft radial light of colour c fading out at radius r.
  static void Glow(cairo_t* cr, double x, double y, double r, const Color& c, double alpha);
  // Strokes the current path in a darker shade of c (keeps the path).
  static void Outline(cairo_t* cr, const Color& c, double width = 5);
  static void Cloud(cairo_t* cr, double x, double y, double s, double alpha = 0.95);
  // A silhouette of rolling hills from height `base` down to `bottom`.
  static void Hills(cairo_t* cr, double base, double amp, double bottom, const Color& c, uint64_t seed,
                    double width = W);
  static void Stars(cairo_t* cr, uint64_t seed, int count, double y0, double y1, const Color& c);
  // Light beams fanning out from (cx, cy).
  static void Rays(cairo_t* cr, double cx, double cy, int count, double length, const Color& c, double alpha,
                   double phase = 0);
  static void Bubbles(cairo_t* cr, uint64_t seed, int count, double y0, double y1);
  // Darkens the backdrop's edges towards colour c.
  static void Vignette(cairo_t* cr, const Color& c, double alpha);
  // A soft plank or layer band across the bottom.
  static void Band(cairo_t* cr, double y, double h, const Color& top, const Color& bottom, double w = W);
  // The floor's front face: a body colour with a highlighted top and a darker base.
  static void FloorBody(cairo_t* cr, const Color& c, double from = kFloor);
  // A row of grass blades standing on height y.
  static void GrassEdge(cairo_t* cr, double y, double w, const Color& c, uint64_t seed);
  // A floor of soil with pebbles under a band of grass (meadow and forest).
  static void GrassOverSoil(cairo_t* cr, uint64_t seed, const Color& soil, const Color& grass, uint64_t edgeSeed);

  // ---- props shared by several backgrounds, standing on (x, y) ----
  static void Flower(cairo_t* cr, double x, double y, double s, const Color& petal, double stem);
  static void Mushroom(cairo_t* cr, double x, double y, double s, const Color& cap);

  // Draws a decoration's props twice, mirrored: draw(x, direction) with x near the left edge and
  // direction 1, then near the right edge with direction -1 (towards the middle).
  template <typename DrawSide>
  static void BothSides(const DrawSide& draw) {
    draw(90.0, 1.0);
    draw(kDecoW - 90.0, -1.0);
  }

  static constexpr double kPi = 3.14159265358979323846;
};

}  // namespace ContentGen
