#pragma once
#include "tools/contentgen/ThemeStyle.h"

namespace ContentGen {

// Theme 1: cherry, strawberry, grape, orange, kiwi, tomato, peach, pineapple, coconut, melon and
// the watermelon.
class ClassicFruitStyle : public ThemeStyle {
 public:
  std::string Name() const override { return "Fruit"; }
  void Paint(cairo_t* cr, int fruit, double px) const override;
  Color Key(int fruit) const override;
  Color Juice(int fruit) const override;

 private:
  static void Cherry(cairo_t* cr, double px);
  static void Strawberry(cairo_t* cr, double px);
  static void Grape(cairo_t* cr, double px);
  static void Orange(cairo_t* cr, double px);
  static void Kiwi(cairo_t* cr, double px);
  static void Tomato(cairo_t* cr, double px);
  static void Peach(cairo_t* cr, double px);
  static void Pineapple(cairo_t* cr, double px);
  static void Coconut(cairo_t* cr, double px);
  static void Melon(cairo_t* cr, double px);
  static void Watermelon(cairo_t* cr, double px);
  // A stem from (x0, y0) curving to (x1, y1).
  static void Stem(cairo_t* cr, double px, double x0, double y0, double x1, double y1, double width);
  static void LeafAt(cairo_t* cr, double px, double x0, double y0, double x1, double y1, double width, const Color& c);
};

}  // namespace ContentGen
