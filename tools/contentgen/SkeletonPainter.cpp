#include "tools/contentgen/SkeletonPainter.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "tools/contentgen/FruitPainter.h"
#include "tools/contentgen/PngWriter.h"
#include "tools/contentgen/ThemeCatalog.h"

namespace ContentGen {

namespace {

using nlohmann::json;

// The classic theme's kiwi.
constexpr int kTheme = 1;
constexpr int kFruit = 5;
// Drawn size of the fruit in the element's units, and how high a hop lifts it.
constexpr double kBodySize = 120;
constexpr double kHop = 70;
// The fruit stands with its bottom on the shadow's middle.
constexpr double kShadowY = -kBodySize / 2;

bool WriteText(const std::string& text, const std::string& path, std::string& error) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) error = "cannot write " + path;
  return static_cast<bool>(out);
}

}  // namespace

Canvas SkeletonPainter::PaintTexture() {
  Canvas canvas(kFruitSide + kShadowWidth, kFruitSide);
  cairo_t* cr = canvas.Cr();
  const double half = kFruitSide / 2.0;
  FruitPainter::PaintAt(cr, ThemeCatalog::Theme(kTheme), kFruit, half, half, half - 2);
  // A soft dark ellipse that fades out towards its rim.
  cairo_save(cr);
  cairo_translate(cr, kFruitSide + kShadowWidth / 2.0, kShadowHeight / 2.0);
  cairo_scale(cr, kShadowWidth / 2.0 - 1, kShadowHeight / 2.0 - 1);
  cairo_pattern_t* fade = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0.1, 0.06, 0.04, 0.45);
  cairo_pattern_add_color_stop_rgba(fade, 0.6, 0.1, 0.06, 0.04, 0.3);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0.1, 0.06, 0.04, 0);
  cairo_set_source(cr, fade);
  cairo_arc(cr, 0, 0, 1, 0, 2 * 3.14159265358979323846);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
  cairo_restore(cr);
  return canvas;
}

std::string SkeletonPainter::SkeletonJson() {
  const json parts = json::array({
      {{"name", "shadow"},
       {"region", {kFruitSide, 0, kShadowWidth, kShadowHeight}},
       {"size", {kBodySize, kBodySize * kShadowHeight / kShadowWidth}},
       {"position", {0, kShadowY}}},
      {{"name", "body"}, {"region", {0, 0, kFruitSide, kFruitSide}}, {"size", {kBodySize, kBodySize}}},
  });
  // A hop: squashed on the ground, stretched as it leaves and lands, round at the top; the
  // shadow shrinks and pales while the fruit is up.
  const json bounce = {
      {"duration", 0.8},
      {"parts",
       {{"body",
         {{"position", {{0, 0, 0}, {0.1, 0, kHop * 0.45}, {0.4, 0, kHop}, {0.7, 0, kHop * 0.45}, {0.8, 0, 0}}},
          {"scale", {{0, 1.15, 0.85}, {0.1, 0.92, 1.1}, {0.4, 1, 1}, {0.7, 0.92, 1.1}, {0.8, 1.15, 0.85}}}}},
        {"shadow",
         {{"scale", {{0, 1.1, 1.1}, {0.4, 0.6, 0.6}, {0.8, 1.1, 1.1}}}, {"alpha", {{0, 1}, {0.4, 0.5}, {0.8, 1}}}}}}},
  };
  // A shake on the spot.
  const json wobble = {
      {"duration", 0.6},
      {"parts", {{"body", {{"rotation", {{0, 0}, {0.15, 12}, {0.45, -12}, {0.6, 0}}}}}}},
  };
  return json{{"parts", parts}, {"animations", {{"bounce", bounce}, {"wobble", wobble}}}}.dump(1) + "\n";
}

std::string SkeletonPainter::MaterialJson() {
  return json{{"texture", std::string(kName) + ".png"}, {"color", {1, 1, 1, 1}}}.dump(1) + "\n";
}

bool SkeletonPainter::Write(const std::string& folder, std::string& error) {
  const std::string base = folder + "/" + kName;
  return PngWriter::Write(PaintTexture(), base + ".png", error) &&
         WriteText(SkeletonJson(), base + "_SkeletonData.json", error) &&
         WriteText(MaterialJson(), base + "_Material.json", error);
}

}  // namespace ContentGen
