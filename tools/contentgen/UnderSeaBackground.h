#pragma once
#include "tools/contentgen/BackgroundStyle.h"

namespace ContentGen {

// Background 5 (index 4): under the sea: light rays and bubbles, the sea floor with pebbles, coral and
// seaweed.
class UnderSeaBackground : public BackgroundStyle {
 public:
  void Backdrop(cairo_t* cr) const override;
  void Bottom(cairo_t* cr) const override;
  void Decoration(cairo_t* cr) const override;

 private:
  static void Rock(cairo_t* cr, double x, double y, double s, const Color& c);
  static void Coral(cairo_t* cr, double x, double y, double s, const Color& c, uint64_t seed);
  static void Seaweed(cairo_t* cr, double x, double y, double s, const Color& c);
};

}  // namespace ContentGen
