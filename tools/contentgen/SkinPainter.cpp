/*
 * Draws the preview and item pictures of themes and backgrounds by arranging the real art at a
 * small size. RestOn and OnFloor place fruits as circles, Pile fits a fixed heap of them into a
 * square, and the canvas methods put a halo, a card or a scene around it. Sized sets the scale
 * once, so the rest works in the same units at any output size. Y grows downwards throughout.
 */
#include "tools/contentgen/SkinPainter.h"

#include <cmath>
#include <vector>

#include "tools/contentgen/BackgroundCatalog.h"
#include "tools/contentgen/Draw.h"
#include "tools/contentgen/FruitPainter.h"
#include "tools/contentgen/ThemeCatalog.h"

namespace ContentGen {

namespace {
// A fruit number with its circle, in whatever units the builder uses: Pile scales them later,
// BackgroundPreview works in canvas units from the start.
struct Ball {
  int fruit;
  double x, y, r;
};

// Where a ball of radius r rests on two others: the upper point at distance ra + r and rb + r.
Ball RestOn(int fruit, double r, const Ball& a, const Ball& b) {
  const double da = a.r + r, db = b.r + r;
  const double dx = b.x - a.x, dy = b.y - a.y, d = std::hypot(dx, dy);
  // Distance from a's centre, along the line to b, to the foot of the new centre. With a at (0,
  // 0), b at (6, 0), both of radius 2, and r = 3, da and db are 5, along is 3 and h is 4; the
  // result is (3, -4). The two centres must differ, as d divides.
  const double along = (da * da - db * db + d * d) / (2 * d);
  // When a and b are too far apart to touch the ball together, the root's argument is negative; 0
  // then puts the ball on the line between them.
  const double h = std::sqrt(std::fmax(0.0, da * da - along * along));
  const double mx = a.x + dx * along / d, my = a.y + dy * along / d;
  // Of the two solutions, the one above (smaller y).
  const double x1 = mx + h * dy / d, y1 = my - h * dx / d;
  const double x2 = mx - h * dy / d, y2 = my + h * dx / d;
  return y1 < y2 ? Ball{fruit, x1, y1, r} : Ball{fruit, x2, y2, r};
}

Ball OnFloor(int fruit, double x, double r, double floor) { return {fruit, x, floor - r, r}; }

double Radius(int fruit, double unit) { return 0.5 * FruitPainter::BaseScale(fruit) * unit; }

Canvas Sized(int w, int h, double scale) {
  Canvas c(static_cast<int>(std::lround(w * scale)), static_cast<int>(std::lround(h * scale)));
  // Stays in force on the returned canvas, so callers draw in unscaled units.
  cairo_scale(c.Cr(), scale, scale);
  return c;
}
}  // namespace

void SkinPainter::Pile(cairo_t* cr, int theme, double size) {
  // Built in fruit-scale units on a floor at y = 0, then fitted into the square.
  const double u = 1.0;
  std::vector<Ball> balls;
  balls.push_back(OnFloor(9, -0.22, Radius(9, u), 0));
  balls.push_back(OnFloor(11, 0.24, Radius(11, u), 0));
  // The indices refer to earlier entries, so the order is fixed: 7 rests on 9 and 11, then 4 on 7
  // and 11, 5 on 9 and 7, and 1 on 4 and 11.
  balls.push_back(RestOn(7, Radius(7, u), balls[0], balls[1]));
  balls.push_back(RestOn(4, Radius(4, u), balls[2], balls[1]));
  balls.push_back(RestOn(5, Radius(5, u), balls[0], balls[2]));
  balls.push_back(RestOn(1, Radius(1, u), balls[3], balls[1]));
  // These two come last to be painted in front of the heap; nothing is resting on them.
  balls.push_back(OnFloor(3, 0.02, Radius(3, u), 0));
  balls.push_back(OnFloor(2, 0.6, Radius(2, u), 0));
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const Ball& b : balls) {
    x0 = std::fmin(x0, b.x - b.r);
    x1 = std::fmax(x1, b.x + b.r);
    y0 = std::fmin(y0, b.y - b.r);
    y1 = std::fmax(y1, b.y + b.r);
  }
  const double margin = size * 0.05;
  // One factor for both directions keeps the circles round. With size 400 the margin is 20, and a
  // heap 1.5 units across at its widest gets k = 360 / 1.5 = 240.
  const double k = (size - 2 * margin) / std::fmax(x1 - x0, y1 - y0);
  // Both offsets split the space left over in the shorter direction evenly.
  const double ox = (size - (x1 - x0) * k) / 2 - x0 * k,
               oy = size - margin - (size - 2 * margin - (y1 - y0) * k) / 2 - y1 * k;
  // The floor was y = 0 before scaling, so it lands at the offset itself.
  const double floor = oy;
  // A soft shadow on the ground.
  cairo_save(cr);
  cairo_translate(cr, size / 2, floor);
  // Flattens the round gradient and its circle together into a thin ellipse.
  cairo_scale(cr, 1, 0.08);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, size * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.05, 0.2, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.05, 0.2, 0);
  cairo_set_source(cr, p);
  cairo_new_path(cr);
  Draw::Circle(cr, 0, 0, size * 0.45);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  const ThemeStyle& style = ThemeCatalog::Theme(theme);
  for (const Ball& b : balls) FruitPainter::PaintAt(cr, style, b.fruit, ox + b.x * k, oy + b.y * k, b.r * k);
}

void SkinPainter::Card(cairo_t* cr, double size, double radius) {
  cairo_new_path(cr);
  // Only sets the path; the callers fill, clip or stroke it. Their border is 8 wide, so 4 of it
  // lies outside the path and the inset of 6 leaves 2 clear.
  Draw::RoundRect(cr, 6, 6, size - 12, size - 12, radius);
}

Canvas SkinPainter::ThemePreview(int theme, double scale) {
  Canvas c = Sized(kThemePreview, kThemePreview, scale);
  cairo_t* cr = c.Cr();
  // A pale halo in the theme's colour behind the pile.
  const Color key = ThemeCatalog::Theme(theme).Key(11).Lighter(0.5);
  cairo_pattern_t* p = cairo_pattern_create_radial(320, 340, 40, 320, 340, 320);
  cairo_pattern_add_color_stop_rgba(p, 0, key.r, key.g, key.b, 0.7);
  cairo_pattern_add_color_stop_rgba(p, 1, key.r, key.g, key.b, 0);
  cairo_new_path(cr);
  Draw::Circle(cr, 320, 340, 320);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  Pile(cr, theme, kThemePreview);
  return c;
}

Canvas SkinPainter::ThemeItem(int theme, double scale) {
  Canvas c = Sized(kItem, kItem, scale);
  cairo_t* cr = c.Cr();
  const ThemeStyle& style = ThemeCatalog::Theme(theme);
  const Color top = style.Key(11).Lighter(0.75), bottom = style.Key(6).Lighter(0.45);
  Card(cr, kItem, 44);
  Draw::FillLinear(cr, 0, 0, 0, kItem, top, bottom);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  cairo_translate(cr, 24, 30);
  Pile(cr, theme, kItem - 48);
  cairo_restore(cr);
  // The path was dropped for the pile, so it is set again. The border comes after the clip is
  // lifted, or its outer half would be cut off.
  Card(cr, kItem, 44);
  Draw::StrokeKeep(cr, Color(1, 1, 1, 0.9), 8);
  cairo_new_path(cr);
  return c;
}

Canvas SkinPainter::BackgroundPreview(int index, double scale) {
  using BP = BackgroundStyle;
  const BackgroundStyle& background = BackgroundCatalog::Background(index);
  Canvas c = Sized(kBgPreviewW, kBgPreviewH, scale);
  cairo_t* cr = c.Cr();
  const double k = static_cast<double>(kBgPreviewW) / BP::kBackdropW;
  cairo_new_path(cr);
  Draw::RoundRect(cr, 4, 4, kBgPreviewW - 8, kBgPreviewH - 8, 36);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_save(cr);
  // The backdrop is stretched to fill the height exactly, while floor, props and fruits use k both
  // ways and keep their shape.
  cairo_scale(cr, k, static_cast<double>(kBgPreviewH) / BP::kBackdropH);
  background.Backdrop(cr);
  cairo_restore(cr);
  // The floor and its props along the bottom, with a few fruits resting on it.
  const double floorY = kBgPreviewH - (BP::kBottomH - BP::kLip) * k;
  cairo_save(cr);
  cairo_translate(cr, 0, floorY - BP::kLip * k);
  cairo_scale(cr, k, k);
  background.Bottom(cr);
  cairo_restore(cr);
  cairo_save(cr);
  // Raised by its full scaled height, so that the lower edge of the props meets floorY.
  cairo_translate(cr, 0, floorY - BP::kDecoH * k);
  cairo_scale(cr, k, k);
  background.Decoration(cr);
  cairo_restore(cr);
  const ThemeStyle& fruit = ThemeCatalog::Theme(1);
  const double u = 556.5 * k;
  // The extra 4 sinks the fruits slightly below floorY.
  const Ball a = OnFloor(8, kBgPreviewW * 0.42, Radius(8, u), floorY + 4);
  const Ball b = OnFloor(6, kBgPreviewW * 0.68, Radius(6, u), floorY + 4);
  const Ball d = RestOn(4, Radius(4, u), a, b);
  for (const Ball& ball : {a, b, d}) FruitPainter::PaintAt(cr, fruit, ball.fruit, ball.x, ball.y, ball.r);
  cairo_restore(cr);
  cairo_new_path(cr);
  Draw::RoundRect(cr, 4, 4, kBgPreviewW - 8, kBgPreviewH - 8, 36);
  Draw::StrokeKeep(cr, Color(1, 1, 1, 0.95), 8);
  cairo_new_path(cr);
  return c;
}

Canvas SkinPainter::BackgroundItem(int index, double scale) {
  using BP = BackgroundStyle;
  const BackgroundStyle& background = BackgroundCatalog::Background(index);
  Canvas c = Sized(kItem, kItem, scale);
  cairo_t* cr = c.Cr();
  Card(cr, kItem, 44);
  cairo_save(cr);
  cairo_clip(cr);
  // The lower part of the play field: sky, floor and props, seen through the card.
  const double k = static_cast<double>(kItem) / BP::kBackdropW * 1.35;
  const double floorY = kItem * 0.78;
  cairo_save(cr);
  // The scene is 1.35 cards wide, so 0.35 must be hidden; shifting by 0.13 of its width, 0.1755 of
  // a card, hides about half on each side. Row 1560 of the backdrop lands on floorY.
  cairo_translate(cr, -BP::kBackdropW * k * 0.13, floorY - 1560 * k);
  cairo_scale(cr, k, k);
  background.Backdrop(cr);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, -BP::kBackdropW * k * 0.13, floorY - BP::kLip * k);
  cairo_scale(cr, k, k);
  background.Bottom(cr);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, -BP::kBackdropW * k * 0.13, floorY - BP::kDecoH * k);
  cairo_scale(cr, k, k);
  background.Decoration(cr);
  cairo_restore(cr);
  // Lifts the card's clip before the border is stroked.
  cairo_restore(cr);
  Card(cr, kItem, 44);
  Draw::StrokeKeep(cr, Color(1, 1, 1, 0.9), 8);
  cairo_new_path(cr);
  return c;
}

}  // namespace ContentGen
