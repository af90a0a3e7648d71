/*
 * Builds the list of theme styles once and hands out references to them by number. The position in
 * the list is the theme number, so reordering the entries renumbers the themes. Places left over
 * up to kThemeCount are filled with the classic fruit style.
 */
#include "tools/contentgen/ThemeCatalog.h"

#include <memory>
#include <vector>

#include "tools/contentgen/AnimalStyle.h"
#include "tools/contentgen/BallStyle.h"
#include "tools/contentgen/BaubleStyle.h"
#include "tools/contentgen/BlossomStyle.h"
#include "tools/contentgen/ClassicFruitStyle.h"
#include "tools/contentgen/DonutStyle.h"
#include "tools/contentgen/GemStyle.h"
#include "tools/contentgen/PlanetStyle.h"
#include "tools/contentgen/SlimeStyle.h"
#include "tools/contentgen/SweetsStyle.h"

namespace ContentGen {

namespace {
std::vector<std::unique_ptr<ThemeStyle>> MakeThemes() {
  std::vector<std::unique_ptr<ThemeStyle>> themes;
  themes.push_back(std::make_unique<ClassicFruitStyle>());
  themes.push_back(std::make_unique<SweetsStyle>());
  themes.push_back(std::make_unique<PlanetStyle>());
  themes.push_back(std::make_unique<AnimalStyle>());
  themes.push_back(std::make_unique<GemStyle>());
  themes.push_back(std::make_unique<BallStyle>());
  themes.push_back(std::make_unique<SlimeStyle>());
  themes.push_back(std::make_unique<DonutStyle>());
  themes.push_back(std::make_unique<BaubleStyle>());
  themes.push_back(std::make_unique<BlossomStyle>());
  while (themes.size() < ThemeCatalog::kThemeCount) themes.push_back(std::make_unique<ClassicFruitStyle>());
  return themes;
}
}  // namespace

const ThemeStyle& ThemeCatalog::Theme(int number) {
  // Built on the first call, which the language makes thread-safe, and kept until the program
  // ends, so returned references stay valid.
  static const std::vector<std::unique_ptr<ThemeStyle>> themes = MakeThemes();
  // Numbers start at 1 and wrap past the end: 10 picks index 9 and 11 picks index 0 again.
  return *themes[(number - 1) % kThemeCount];
}

}  // namespace ContentGen
