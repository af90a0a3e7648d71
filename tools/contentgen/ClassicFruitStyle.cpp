/*
 * Draws round fruits centred on the origin and supplies their key and juice colours. Paint hands
 * each fruit number to its own painter. The usual order there is Ball for the body, ClipBody, the
 * surface details, cairo_restore to lift the clip, Finish, and last the stems and leaves, which
 * must not be cut off at the body's edge. The kiwi does without the clip. Stem and LeafAt serve
 * several painters and leave an empty path behind.
 */
#include "tools/contentgen/ClassicFruitStyle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/Rng.h"

namespace ContentGen {

namespace {
constexpr double kPi = 3.14159265358979323846;
const Color kLeaf = Color::Hex(0x4caf32);
const Color kStem = Color::Hex(0x7a5a2a);

// The order matters: Key looks entries up by fruit number, and most painters read their own entry
// by a fixed index. The watermelon painter uses a green of its own instead.
const Color kKeys[11] = {
    Color::Hex(0xc8102e),  // cherry: deep crimson
    Color::Hex(0xff3b57),  // strawberry: pinkish red
    Color::Hex(0x8b3fc7),  // grape: purple
    Color::Hex(0xff9416),  // orange
    Color::Hex(0x8cc63e),  // kiwi: green flesh
    Color::Hex(0xf24a1d),  // tomato: orange-red
    Color::Hex(0xffa98c),  // peach
    Color::Hex(0xf9c423),  // pineapple: gold
    Color::Hex(0x8d5a34),  // coconut: brown
    Color::Hex(0xcde06a),  // melon: pale lime
    Color::Hex(0x2e9a3c),  // watermelon: green
};
}  // namespace

// Numbers start at 1 and wrap after 11, so 1 and 12 both read entry 0. A number below 1 would give
// a wrong index.
Color ClassicFruitStyle::Key(int fruit) const { return kKeys[(fruit - 1) % 11]; }

// Lists just the fruits whose inside differs in colour from the outside; the rest reuse Key.
Color ClassicFruitStyle::Juice(int fruit) const {
  switch (fruit) {
    case 9:
      return Color::Hex(0xf4efe4);  // coconut milk
    case 10:
      return Color::Hex(0xb8e05a);  // melon flesh
    case 11:
      return Color::Hex(0xff4d5e);  // watermelon flesh
    default:
      return Key(fruit);
  }
}

void ClassicFruitStyle::Paint(cairo_t* cr, int fruit, double px) const {
  switch (fruit) {
    case 1:
      Cherry(cr, px);
      break;
    case 2:
      Strawberry(cr, px);
      break;
    case 3:
      Grape(cr, px);
      break;
    case 4:
      Orange(cr, px);
      break;
    case 5:
      Kiwi(cr, px);
      break;
    case 6:
      Tomato(cr, px);
      break;
    case 7:
      Peach(cr, px);
      break;
    case 8:
      Pineapple(cr, px);
      break;
    case 9:
      Coconut(cr, px);
      break;
    case 10:
      Melon(cr, px);
      break;
    // Takes 11 and also any number that has no case of its own.
    default:
      Watermelon(cr, px);
      break;
  }
}

void ClassicFruitStyle::Stem(cairo_t* cr, double px, double x0, double y0, double x1, double y1, double width) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  // The first control point lies straight above the start and the second level with the end, so
  // the stem leaves upright and bends over to the side. For the cherry, from (0.02, -0.68) to
  // (0.36, -0.8), they are (0.02, -0.752) and (0.224, -0.8).
  cairo_curve_to(cr, x0, y0 - (y0 - y1) * 0.6, x1 - (x1 - x0) * 0.4, y1, x1, y1);
  // The wider dark stroke goes first; the stem's own stroke covers its middle and leaves 0.6 of
  // OutlineWidth showing on each side.
  Draw::StrokeKeep(cr, OutlineColor(kStem), width + OutlineWidth(px) * 1.2);
  Draw::StrokeKeep(cr, kStem, width);
  cairo_new_path(cr);
}

void ClassicFruitStyle::LeafAt(cairo_t* cr, double px, double x0, double y0, double x1, double y1, double width,
                               const Color& c) {
  cairo_new_path(cr);
  Draw::Leaf(cr, x0, y0, x1, y1, width);
  // Runs from the darker base at (x0, y0) to the lighter tip at (x1, y1), so swapping the two
  // points turns the shading round as well.
  Draw::FillLinear(cr, x0, y0, x1, y1, c.Darker(0.15), c.Lighter(0.2));
  Draw::StrokeKeep(cr, OutlineColor(c), OutlineWidth(px) * 0.8);
  cairo_new_path(cr);
  // Mid vein.
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x0 + (x1 - x0) * 0.75, y0 + (y1 - y0) * 0.75);
  Draw::StrokeKeep(cr, c.Darker(0.3).WithAlpha(0.7), OutlineWidth(px) * 0.45);
  cairo_new_path(cr);
}

void ClassicFruitStyle::Cherry(cairo_t* cr, double px) {
  const Color base = kKeys[0];
  Ball(cr, px, base, 0.5, 0.45);
  // The clip stays on until the cairo_restore below. Finish and the stem come after that, because
  // the stem and leaf would otherwise be cut at the body's edge.
  ClipBody(cr, px);
  // The dimple where the stem goes in.
  Draw::Ellipse(cr, 0.02, -0.7, 0.2, 0.08);
  Draw::FillKeep(cr, base.Darker(0.35).WithAlpha(0.6));
  cairo_restore(cr);
  Finish(cr, px, base, 0.8, 0.3);
  Stem(cr, px, 0.02, -0.68, 0.36, -0.8, 0.09);
  LeafAt(cr, px, 0.32, -0.79, 0.02, -0.88, 0.2, kLeaf);
}

void ClassicFruitStyle::Strawberry(cairo_t* cr, double px) {
  const Color base = kKeys[1];
  Ball(cr, px, base, 0.4, 0.45);
  ClipBody(cr, px);
  // Seeds in staggered rows, smaller towards the edge.
  const double r = BodyRadius(px);
  for (int row = -4; row <= 4; ++row) {
    for (int col = -4; col <= 4; ++col) {
      // Odd rows shift by half a column. For negative odd rows row % 2 is -1, which still counts
      // as true, so the pattern holds above the middle: rows -1 and 1 both have a seed at x =
      // 0.15.
      const double x = (col + (row % 2 ? 0.5 : 0)) * 0.3;
      const double y = row * 0.26 + 0.08;
      const double d = std::hypot(x, y);
      // Drops seeds too near the rim, and those at the top where the calyx will lie.
      if (d > r * 0.86 || y < -0.45) continue;
      // Shrinks a seed from 0.055 in the middle to about 0.04 at distance 0.8, as if it turned
      // away with the surface.
      const double s = 0.055 * (1 - 0.35 * d);
      Draw::Teardrop(cr, x, y, s, std::atan2(x, -y) * 0.4 + kPi);
      Draw::FillKeep(cr, Color::Hex(0x9c0f25).WithAlpha(0.5));
      cairo_new_path(cr);
      // The seed is a little smaller than the dark pit under it and moved up and left, so the pit
      // shows as a shadow at the lower right.
      Draw::Teardrop(cr, x - s * 0.2, y - s * 0.25, s * 0.8, std::atan2(x, -y) * 0.4 + kPi);
      Draw::FillKeep(cr, Color::Hex(0xffe07a));
      cairo_new_path(cr);
    }
  }
  cairo_restore(cr);
  Finish(cr, px, base, 0.7, 0.3);
  // Calyx: a crown of pointed leaves over the top.
  cairo_new_path(cr);
  Draw::Star(cr, 0, -0.6, 0.32, 0.11, 7, 0.1);
  cairo_save(cr);
  cairo_scale(cr, 1, 1);
  cairo_restore(cr);
  Draw::FillBall(cr, 0, -0.6, 0.32, kLeaf, 0.4, 0.4);
  Draw::StrokeKeep(cr, OutlineColor(kLeaf), OutlineWidth(px) * 0.8);
  cairo_new_path(cr);
  // Follows the calyx so that the stem rises out of it instead of lying behind it.
  Stem(cr, px, 0, -0.62, 0.07, -0.86, 0.08);
}

void ClassicFruitStyle::Grape(cairo_t* cr, double px) {
  const Color base = kKeys[2];
  Ball(cr, px, base, 0.45, 0.5);
  ClipBody(cr, px);
  // Dusty bloom on the skin.
  cairo_pattern_t* p = cairo_pattern_create_radial(0.3, 0.35, 0.1, 0.2, 0.2, 1.0);
  // Both stops share one colour and differ in alpha, so the bloom fades in without a change of
  // tint. It is clear at the lower right and strongest towards the far rim; past the last stop the
  // gradient keeps its end value.
  cairo_pattern_add_color_stop_rgba(p, 0, 0.85, 0.8, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.85, 0.8, 1, 0.22);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  Finish(cr, px, base, 0.85, 0.35);
  // A small stem stub with a curl.
  cairo_new_path(cr);
  Draw::Ellipse(cr, 0, -0.8, 0.14, 0.07);
  FillOutlined(cr, px, Color::Hex(0x6b8e23));
  Stem(cr, px, 0, -0.78, -0.1, -0.89, 0.08);
  // The leaf comes after the stem and overlaps its foot.
  LeafAt(cr, px, 0.05, -0.8, 0.44, -0.74, 0.22, kLeaf);
}

void ClassicFruitStyle::Orange(cairo_t* cr, double px) {
  const Color base = kKeys[3];
  Ball(cr, px, base, 0.45, 0.35);
  ClipBody(cr, px);
  Rng rng(404);
  // Pores of the peel.
  for (int i = 0; i < 240; ++i) {
    // The square root spreads the pores evenly by area; a plain random distance would crowd them
    // in the middle. A draw of 0.25 gives d = 0.475, so a quarter of the pores fall within half
    // the radius, which is a quarter of the area.
    const double a = rng.Range(0, 2 * kPi), d = std::sqrt(rng.Unit()) * 0.95;
    const double x = d * std::cos(a), y = d * std::sin(a);
    Draw::Circle(cr, x, y, 0.014 + 0.01 * rng.Unit());
    // Pores fade towards the rim: alpha is 0.35 in the middle and about 0.18 at d = 0.95.
    Draw::FillKeep(cr, base.Darker(0.25).WithAlpha(0.35 * (1 - d * 0.5)));
    cairo_new_path(cr);
  }
  cairo_restore(cr);
  Finish(cr, px, base, 0.75, 0.3);
  cairo_new_path(cr);
  Draw::Star(cr, 0, -0.76, 0.1, 0.05, 5);
  FillOutlined(cr, px, Color::Hex(0x5c8a1e), 0.6);
  // Drawn after the small star so that the leaf's base covers part of it.
  LeafAt(cr, px, 0.02, -0.78, 0.4, -0.83, 0.24, kLeaf);
}

void ClassicFruitStyle::Kiwi(cairo_t* cr, double px) {
  const Color skin = Color::Hex(0x8a6236);
  const Color flesh = kKeys[4];
  // The whole ball is painted as skin first; the flesh disc then covers it up to 0.86 r, which
  // leaves the skin as a ring around the cut face.
  Ball(cr, px, skin, 0.3, 0.35);
  const double r = BodyRadius(px);
  // Flesh: bright in the middle, deeper green outwards.
  cairo_new_path(cr);
  Draw::Circle(cr, 0, 0, r * 0.86);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, r * 0.86);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.95, 1, 0.82, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.28, flesh.Lighter(0.3).r, flesh.Lighter(0.3).g, flesh.Lighter(0.3).b, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.6, flesh.r, flesh.g, flesh.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, flesh.Darker(0.2).r, flesh.Darker(0.2).g, flesh.Darker(0.2).b, 1);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Fine rays.
  for (int i = 0; i < 36; ++i) {
    // Thirty-six rays, 10 degrees apart, gathered into one path and stroked together.
    const double a = i * 2 * kPi / 36;
    cairo_move_to(cr, 0.3 * std::cos(a), 0.3 * std::sin(a));
    cairo_line_to(cr, 0.8 * std::cos(a), 0.8 * std::sin(a));
  }
  Draw::StrokeKeep(cr, Color(1, 1, 0.85, 0.28), std::fmax(px, 0.012));
  cairo_new_path(cr);
  // The seed ring.
  for (int i = 0; i < 18; ++i) {
    // Eighteen seeds, 20 degrees apart. Odd ones sit further out, at 0.44 instead of 0.38, and are
    // turned by another 0.08 radians, so the ring looks less regular.
    const double a = i * 2 * kPi / 18 + (i % 2) * 0.08;
    const double d = (i % 2) ? 0.44 : 0.38;
    cairo_save(cr);
    cairo_translate(cr, d * std::cos(a), d * std::sin(a));
    // Turns the seed's long axis along the radius, so that it points at the core.
    cairo_rotate(cr, a);
    Draw::Ellipse(cr, 0, 0, 0.065, 0.032);
    Draw::FillKeep(cr, Color::Hex(0x1d1a12));
    cairo_restore(cr);
    cairo_new_path(cr);
  }
  // White core.
  Draw::Ellipse(cr, 0, 0, 0.2, 0.15);
  cairo_pattern_t* c = cairo_pattern_create_radial(0, 0, 0, 0, 0, 0.2);
  cairo_pattern_add_color_stop_rgba(c, 0, 1, 1, 0.92, 1);
  // Alpha reaches 0 at 0.2, where the ellipse's long ends lie, so these melt into the flesh. At
  // the short ends, 0.15 from the middle, a quarter of the opacity is left.
  cairo_pattern_add_color_stop_rgba(c, 1, 1, 1, 0.92, 0.0);
  cairo_set_source(cr, c);
  cairo_fill(cr);
  cairo_pattern_destroy(c);
  // Gloss on a cut face is soft; the rim keeps the bounce light.
  cairo_new_path(cr);
  Draw::Circle(cr, 0, 0, r * 0.86);
  Draw::StrokeKeep(cr, Color::Hex(0xe8f5b0).WithAlpha(0.8), OutlineWidth(px) * 0.6);
  cairo_new_path(cr);
  // Takes the skin colour, not the flesh colour, since the outer edge of this fruit is skin.
  Finish(cr, px, skin, 0.35, 0.15);
}

void ClassicFruitStyle::Tomato(cairo_t* cr, double px) {
  const Color base = kKeys[5];
  Ball(cr, px, base, 0.45, 0.4);
  ClipBody(cr, px);
  // Soft lobes.
  for (int i = -1; i <= 1; i += 2) {
    // i is -1 and then 1, so the same curve is drawn once on each side as a mirror image.
    cairo_move_to(cr, 0.2 * i, -0.6);
    cairo_curve_to(cr, 0.55 * i, -0.2, 0.55 * i, 0.3, 0.3 * i, 0.9);
  }
  Draw::StrokeKeep(cr, base.Darker(0.3).WithAlpha(0.35), 0.05);
  cairo_restore(cr);
  Finish(cr, px, base, 0.85, 0.3);
  cairo_new_path(cr);
  Draw::SoftStar(cr, 0, -0.58, 0.37, 0.11, 6, 0.2);
  FillOutlined(cr, px, Color::Hex(0x3f9a2a), 0.8);
  // Comes after the star of leaves so that the stem stands on top of it.
  Stem(cr, px, 0, -0.6, -0.05, -0.86, 0.1);
}

void ClassicFruitStyle::Peach(cairo_t* cr, double px) {
  const Color base = kKeys[6];
  Ball(cr, px, base, 0.4, 0.25);
  ClipBody(cr, px);
  // Red blush on the sunny side.
  cairo_pattern_t* p = cairo_pattern_create_radial(0.35, 0.15, 0.05, 0.35, 0.15, 0.85);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.95, 0.25, 0.32, 0.75);
  // The same red at alpha 0, so the blush thins out to nothing at 0.85 from its middle; beyond
  // that the gradient adds no colour.
  cairo_pattern_add_color_stop_rgba(p, 1, 0.95, 0.25, 0.32, 0.0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  // The crease.
  cairo_move_to(cr, 0.02, -0.7);
  cairo_curve_to(cr, -0.3, -0.35, -0.32, 0.3, -0.05, 0.95);
  Draw::StrokeKeep(cr, Color::Hex(0xc2415a).WithAlpha(0.45), 0.06);
  cairo_new_path(cr);
  // A thinner, paler line just to the right of the dark one makes the crease read as a groove. The
  // path has to be cleared in between, or this stroke would go over the dark line as well.
  cairo_move_to(cr, 0.06, -0.68);
  cairo_curve_to(cr, -0.22, -0.33, -0.24, 0.3, 0.02, 0.95);
  Draw::StrokeKeep(cr, Color(1, 0.9, 0.85, 0.35), 0.03);
  cairo_restore(cr);
  // Velvet: a broad, soft highlight rather than a glossy spot.
  Finish(cr, px, Color::Hex(0xf58a78), 0.45, 0.3);
  Stem(cr, px, 0.02, -0.7, 0.06, -0.88, 0.08);
  // The leaves follow the stem, so both cover its foot.
  LeafAt(cr, px, 0.05, -0.76, 0.46, -0.74, 0.26, kLeaf);
  LeafAt(cr, px, 0.0, -0.76, -0.32, -0.83, 0.19, kLeaf.Lighter(0.1));
}

void ClassicFruitStyle::Pineapple(cairo_t* cr, double px) {
  const Color base = kKeys[7];
  Ball(cr, px, base, 0.4, 0.45);
  ClipBody(cr, px);
  // Diamond scales: two families of curved lines with a dot in each cell.
  const Color line = Color::Hex(0xb5770b);
  for (int i = -6; i <= 6; ++i) {
    // Each step adds one line of either family, 0.26 further along. The two lean opposite ways,
    // and as i runs evenly from -6 to 6 the whole set is symmetric about the vertical axis.
    const double o = i * 0.26;
    cairo_move_to(cr, o - 1.2, -1.1);
    cairo_curve_to(cr, o - 0.4, -0.3, o + 0.2, 0.3, o + 1.0, 1.1);
    cairo_move_to(cr, o + 1.2, -1.1);
    cairo_curve_to(cr, o + 0.4, -0.3, o - 0.2, 0.3, o - 1.0, 1.1);
  }
  // Both families are stroked together, so the crossings are no darker than the lines, although
  // the colour is translucent.
  Draw::StrokeKeep(cr, line.WithAlpha(0.75), std::fmax(0.028, 1.6 * px));
  cairo_new_path(cr);
  for (int i = -6; i <= 6; ++i) {
    for (int j = -6; j <= 6; ++j) {
      // i and j step along the two diagonals, which gives a diamond grid: (0, 0) lies at (0, 0.1),
      // raising i by one moves to (0.13, -0.09) and raising j instead to (0.13, 0.29).
      const double x = (i + j) * 0.13 + (i - j) * 0.0, y = (j - i) * 0.19 + 0.1;
      const double xx = x + 0.0 * y;
      if (std::hypot(xx, y) > 0.95) continue;
      // A dark mark below the point and a light one above and to its left make each scale look
      // raised.
      Draw::Ellipse(cr, xx, y + 0.045, 0.035, 0.022);
      Draw::FillKeep(cr, Color::Hex(0x8a5200).WithAlpha(0.75));
      cairo_new_path(cr);
      Draw::Ellipse(cr, xx - 0.02, y - 0.04, 0.05, 0.03, -0.5);
      Draw::FillKeep(cr, Color(1, 0.95, 0.6, 0.55));
      cairo_new_path(cr);
    }
  }
  cairo_restore(cr);
  Finish(cr, px, base, 0.6, 0.3);
  // Crown.
  const Color crown = Color::Hex(0x3e9d3a);
  // The outer pair comes first, then the inner pair, and the middle leaf last, so each overlaps
  // those behind it.
  const double tips[5][2] = {{-0.42, -0.86}, {0.42, -0.86}, {-0.2, -0.97}, {0.2, -0.97}, {0.0, -0.99}};
  for (int i = 0; i < 5; ++i) {
    const Color c = (i % 2) ? crown.Lighter(0.12) : crown;
    // The leaves start close together and spread towards their tips. The first goes from about
    // (-0.092, -0.48) to (-0.378, -0.774).
    LeafAt(cr, px, tips[i][0] * 0.22, -0.48, tips[i][0] * 0.9, tips[i][1] * 0.9, 0.19, c);
  }
}

void ClassicFruitStyle::Coconut(cairo_t* cr, double px) {
  // A coconut split in half: hairy brown shell, a dark inner rim and the white flesh.
  const Color base = kKeys[8];
  Ball(cr, px, base, 0.3, 0.45);
  ClipBody(cr, px);
  Rng rng(909);
  for (int i = 0; i < 260; ++i) {
    // The hairs start between 0.76 and 0.99 from the centre, so they cover just the shell; inner
    // ends that reach over the cut face are hidden by the discs drawn later.
    const double a = rng.Range(0, 2 * kPi), d = rng.Range(0.76, 0.99);
    const double x = d * std::cos(a), y = d * std::sin(a);
    // a + kPi / 2 is the direction along the rim, so hairs lie around the shell, up to 0.5 radians
    // off. A hair takes five random draws in all; adding or removing one rearranges the hairs
    // after it.
    const double len = rng.Range(0.06, 0.14), ang = a + kPi / 2 + rng.Range(-0.5, 0.5);
    cairo_move_to(cr, x, y);
    cairo_rel_line_to(cr, len * std::cos(ang), len * std::sin(ang));
    const bool light = rng.Unit() < 0.5;
    Draw::StrokeKeep(cr, light ? Color(0.8, 0.56, 0.34, 0.45) : Color(0.25, 0.13, 0.05, 0.45),
                     std::fmax(1.2 * px, 0.012));
    cairo_new_path(cr);
  }
  cairo_restore(cr);
  const double r = BodyRadius(px);
  cairo_new_path(cr);
  // The dark disc reaches 0.78 r and the flesh 0.7 r, which leaves a dark ring 0.08 r wide between
  // shell and flesh.
  Draw::Circle(cr, 0, 0, r * 0.78);
  Draw::FillKeep(cr, Color::Hex(0x4a2a14));
  cairo_new_path(cr);
  Draw::Circle(cr, 0, 0, r * 0.7);
  cairo_pattern_t* p = cairo_pattern_create_radial(-0.15, -0.2, 0.05, 0, 0, r * 0.72);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.7, 0.97, 0.95, 0.9, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.86, 0.82, 0.74, 1);
  cairo_set_source(cr, p);
  // Keeps the circle in the path, because the clip for the inner shadow below is made from it.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  // The flesh is a bowl: its upper rim casts a soft shadow inside.
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_pattern_t* sh = cairo_pattern_create_radial(0.06, 0.1, r * 0.45, 0, 0, r * 0.72);
  // Clear up to the inner circle, then darker towards the rim. That circle is shifted down and to
  // the right, so the shaded band is wider at the upper left.
  cairo_pattern_add_color_stop_rgba(sh, 0, 0.6, 0.5, 0.4, 0);
  cairo_pattern_add_color_stop_rgba(sh, 1, 0.6, 0.5, 0.4, 0.35);
  cairo_set_source(cr, sh);
  cairo_paint(cr);
  cairo_pattern_destroy(sh);
  cairo_restore(cr);
  // The clip went with the restore, but the path did not, so it is cleared here before Finish.
  cairo_new_path(cr);
  Finish(cr, px, base, 0.3, 0.15);
}

void ClassicFruitStyle::Melon(cairo_t* cr, double px) {
  const Color base = kKeys[9];
  Ball(cr, px, base, 0.45, 0.4);
  ClipBody(cr, px);
  // The net: a jittered latitude/longitude grid seen from the front, neighbours joined.
  Rng rng(1010);
  constexpr int kLat = 13, kLon = 16;
  double gx[kLat][kLon], gy[kLat][kLon];
  for (int i = 0; i < kLat; ++i) {
    for (int j = 0; j < kLon; ++j) {
      // Rows are kPi / 13, about 0.24, apart and move by at most 0.08; columns are about 0.20
      // apart and move by at most 0.07. Both are less than half a step, so neighbours cannot
      // change places and the net does not fold over itself.
      const double lat = -kPi / 2 + kPi * (i + 0.5) / kLat + rng.Range(-0.08, 0.08);
      const double lon = -kPi / 2 + kPi * (j + 0.5) / kLon + rng.Range(-0.07, 0.07);
      // Projects the point on the sphere straight onto the picture, which crowds the lines towards
      // the rim as on a real ball.
      gx[i][j] = std::cos(lat) * std::sin(lon);
      gy[i][j] = std::sin(lat);
    }
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < kLat; ++i) {
      for (int j = 0; j < kLon; ++j) {
        // Joining each point to its right and lower neighbour alone draws each link once. The
        // bounds checks keep the last column and row from reading past the arrays.
        if (j + 1 < kLon) {
          cairo_move_to(cr, gx[i][j], gy[i][j]);
          cairo_line_to(cr, gx[i][j + 1], gy[i][j + 1]);
        }
        if (i + 1 < kLat) {
          cairo_move_to(cr, gx[i][j], gy[i][j]);
          cairo_line_to(cr, gx[i + 1][j], gy[i + 1][j]);
        }
      }
    }
    // The first pass strokes the net in a darker, wider line and the second in a pale, narrower
    // one on top. The path is cleared after each pass, which is why the loop builds it twice.
    if (pass == 0) {
      cairo_save(cr);
      cairo_translate(cr, 1.2 * px, 1.5 * px);
      Draw::StrokeKeep(cr, base.Darker(0.35).WithAlpha(0.35), std::fmax(2.2 * px, 0.02));
      cairo_restore(cr);
    } else {
      Draw::StrokeKeep(cr, Color(0.99, 1, 0.9, 0.75), std::fmax(1.6 * px, 0.016));
    }
    cairo_new_path(cr);
  }
  cairo_restore(cr);
  Finish(cr, px, base, 0.7, 0.3);
  // The T-shaped dry stem.
  const Color stem = Color::Hex(0x9a8a3a);
  cairo_new_path(cr);
  cairo_move_to(cr, -0.17, -0.86);
  cairo_curve_to(cr, -0.06, -0.9, 0.06, -0.9, 0.17, -0.86);
  cairo_move_to(cr, 0, -0.89);
  cairo_line_to(cr, 0.01, -0.76);
  // Both parts of the T are in one path. Stroking the outline for the whole of it before the fill
  // colour leaves no dark line across the joint.
  Draw::StrokeKeep(cr, OutlineColor(stem), 0.07 + OutlineWidth(px));
  Draw::StrokeKeep(cr, stem, 0.07);
  cairo_new_path(cr);
}

void ClassicFruitStyle::Watermelon(cairo_t* cr, double px) {
  const Color base = Color::Hex(0x43a947);
  Ball(cr, px, base, 0.5, 0.45);
  ClipBody(cr, px);
  // Dark wavy stripes along the meridians, meeting at the poles.
  const Color stripe = Color::Hex(0x0f4619);
  Rng rng(1111);
  for (int i = -3; i <= 3; ++i) {
    // Seven stripes, 0.46 radians apart, from -1.38 to 1.38, just short of the rim at kPi / 2.
    const double lon = i * 0.46;
    const double phase = rng.Range(0, 2 * kPi), phase2 = rng.Range(0, 2 * kPi);
    cairo_new_path(cr);
    constexpr int kSteps = 48;
    // Gives the point at step s on one edge of the stripe: side -1 is the left edge, 1 the right.
    auto edge = [&](int s, double side) {
      const double y = -1 + 2.0 * s / kSteps;
      const double lat = std::asin(std::clamp(y, -1.0, 1.0));
      const double wob = 0.07 * std::sin(s * 0.9 + phase + side) + 0.035 * std::sin(s * 2.3 + phase2 - side);
      // Half the stripe's width as an angle, between 0.09 and 0.15 radians.
      const double half = 0.12 + 0.03 * std::sin(s * 0.5 + phase2);
      const double l = lon + side * half + wob;
      // cos(lat) narrows the stripe to nothing at the poles. The clamp holds angles past the rim
      // on the rim: the outermost stripe can reach beyond 1.6, where the sine falls again and
      // would bend the edge back inwards.
      return std::make_pair(std::cos(lat) * std::sin(std::clamp(l, -kPi / 2, kPi / 2)), y);
    };
    for (int s = 0; s <= kSteps; ++s) {
      const auto [x, y] = edge(s, -1);
      cairo_line_to(cr, x, y);
    }
    // Down the left edge and back up the right one, so that closing the path gives a simple band.
    for (int s = kSteps; s >= 0; --s) {
      const auto [x, y] = edge(s, 1);
      cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    Draw::FillKeep(cr, stripe);
  }
  cairo_new_path(cr);
  // Shade the stripes with the ball so the pattern reads round.
  Draw::Circle(cr, 0, 0, 1);
  // The stripes are flat colour laid over the ball's own shading, so the shading is applied once
  // more, still inside the clip.
  Draw::CoreShadow(cr, 0, 0, BodyRadius(px), Color::Hex(0x06240c), 0.45);
  cairo_new_path(cr);
  cairo_restore(cr);
  Finish(cr, px, base, 0.75, 0.3);
  cairo_new_path(cr);
  // The small spot at the top covers the place where the stripes run together.
  Draw::Circle(cr, 0.0, -0.86, 0.06);
  FillOutlined(cr, px, Color::Hex(0xa8b850), 0.6);
}

}  // namespace ContentGen
