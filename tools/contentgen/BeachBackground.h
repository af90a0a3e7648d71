#pragma once
#include "tools/contentgen/BackgroundStyle.h"

namespace ContentGen {

// Background 3 (index 2): the beach: sky, sun and the sea, rippled sand, a starfish and a shell.
class BeachBackground : public BackgroundStyle {
 public:
  void Backdrop(cairo_t* cr) const override;
  void Bottom(cairo_t* cr) const override;
  void Decoration(cairo_t* cr) const override;

 private:
  static void Starfish(cairo_t* cr, double x, double y, double s, const Color& c, double angle);
  static void Shell(cairo_t* cr, double x, double y, double s, const Color& c);
};

}  // namespace ContentGen
