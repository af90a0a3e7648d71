/*
 * Paints the program's icon and saves it at each listed size. WriteAll walks through Sizes, makes
 * the folder for each, has Paint draw a fresh canvas and passes it to PngWriter, stopping at the
 * first failure.
 */
#include "tools/contentgen/AppIconPainter.h"

#include <filesystem>

#include "tools/contentgen/Draw.h"
#include "tools/contentgen/FruitPainter.h"
#include "tools/contentgen/PngWriter.h"
#include "tools/contentgen/ThemeCatalog.h"

namespace ContentGen {

namespace {
constexpr int kWatermelon = 11;
constexpr int kCherry = 1;
// The classic theme (themes are numbered from 1 here): the one a new player sees first.
constexpr int kClassicTheme = 1;
}  // namespace

const std::vector<int>& AppIconPainter::Sizes() {
  static const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256, 512};
  return sizes;
}

Canvas AppIconPainter::Paint(int side) {
  Canvas canvas(side, side);
  cairo_t* cr = canvas.Cr();
  const double s = side;
  // Icons under 32 px have no room for a margin or a second fruit.
  const bool tiny = side < 32;
  // At side 512 the margin is 30.72, which leaves a tile 450.56 wide; a tiny icon fills its whole
  // canvas.
  const double margin = tiny ? 0.0 : s * 0.06;
  Draw::RoundRect(cr, margin, margin, s - 2 * margin, s - 2 * margin, s * 0.2);
  Draw::FillLinear(cr, 0, margin, 0, s - margin, Color(0.53, 0.83, 0.98), Color(0.98, 0.86, 0.62));
  cairo_new_path(cr);
  const ThemeStyle& theme = ThemeCatalog::Theme(kClassicTheme);
  if (tiny) {
    FruitPainter::PaintAt(cr, theme, kWatermelon, s * 0.5, s * 0.5, s * 0.46);
  } else {
    FruitPainter::PaintAt(cr, theme, kWatermelon, s * 0.46, s * 0.56, s * 0.34);
    // Painted second so that the cherry lies in front wherever it meets the watermelon.
    FruitPainter::PaintAt(cr, theme, kCherry, s * 0.76, s * 0.27, s * 0.12);
  }
  return canvas;
}

bool AppIconPainter::WriteAll(const std::string& folder, std::string& error) {
  for (const int side : Sizes()) {
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    const std::filesystem::path apps = std::filesystem::path(folder) / size / "apps";
    std::error_code code;
    std::filesystem::create_directories(apps, code);
    // The error code is tested instead of the return value, because create_directories also
    // returns false when the folder already exists.
    if (code) {
      error = "cannot make " + apps.string() + ": " + code.message();
      return false;
    }
    // Files of sizes already written stay on disk when a later one fails.
    if (!PngWriter::Write(Paint(side), (apps / "fruitstack.png").string(), error, 6)) return false;
  }
  return true;
}

}  // namespace ContentGen
