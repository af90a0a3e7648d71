/*
 * Declares a theme that adds no fields of its own: a painter gets everything through the context
 * and px, so the order of calls does not matter. Paint selects among the static painters, while
 * Key answers with a colour and draws nothing.
 */
#pragma once
#include "tools/contentgen/ThemeStyle.h"

namespace ContentGen {

// Theme 6: balls of every game, from a ping-pong ball to a disco ball.
class BallStyle : public ThemeStyle {
 public:
  std::string Name() const override { return "Balls"; }
  void Paint(cairo_t* cr, int fruit, double px) const override;
  Color Key(int fruit) const override;

 private:
  static void Marble(cairo_t* cr, double px);
  static void Tennis(cairo_t* cr, double px);
  static void EightBall(cairo_t* cr, double px);
  static void Baseball(cairo_t* cr, double px);
  static void Volleyball(cairo_t* cr, double px);
  static void Bowling(cairo_t* cr, double px);
  static void Soccer(cairo_t* cr, double px);
  static void Basketball(cairo_t* cr, double px);
  static void BeachBall(cairo_t* cr, double px);
  static void DiscoBall(cairo_t* cr, double px);
};

}  // namespace ContentGen
