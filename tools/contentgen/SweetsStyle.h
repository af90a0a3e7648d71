/*
 * Declares a theme style whose Paint draws one of its fruits on a cairo context, with Key giving
 * the colour that stands for it. The helpers are static and take the context, the pixel size and,
 * for some, colours, so a style object carries no drawing state between calls.
 */
#pragma once
#include "tools/contentgen/ThemeStyle.h"

namespace ContentGen {

// Theme 2: sweets, from a gumball to a birthday cake seen from above.
class SweetsStyle : public ThemeStyle {
 public:
  std::string Name() const override { return "Sweets"; }
  void Paint(cairo_t* cr, int fruit, double px) const override;
  Color Key(int fruit) const override;

 private:
  static void Gumball(cairo_t* cr, double px, const Color& c);
  static void Peppermint(cairo_t* cr, double px);
  static void JellyDrop(cairo_t* cr, double px, const Color& c);
  static void Truffle(cairo_t* cr, double px);
  static void Bonbon(cairo_t* cr, double px, const Color& c);
  static void Swirl(cairo_t* cr, double px, const Color& a, const Color& b, int arms);
  static void Cookie(cairo_t* cr, double px);
  static void StarCandy(cairo_t* cr, double px, const Color& c);
  static void Tart(cairo_t* cr, double px);
  static void Rainbow(cairo_t* cr, double px);
  static void Cake(cairo_t* cr, double px);
};

}  // namespace ContentGen
