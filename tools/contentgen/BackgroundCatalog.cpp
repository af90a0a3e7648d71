/*
 * Owns one instance of each background style and hands out references to them. Both accessors
 * build their objects on first use and keep them until the program ends, so callers may hold the
 * references and must not delete them.
 */
#include "tools/contentgen/BackgroundCatalog.h"

#include <memory>
#include <vector>

#include "tools/contentgen/AutumnBackground.h"
#include "tools/contentgen/BeachBackground.h"
#include "tools/contentgen/BlossomGardenBackground.h"
#include "tools/contentgen/CandyBackground.h"
#include "tools/contentgen/FairgroundBackground.h"
#include "tools/contentgen/ForestBackground.h"
#include "tools/contentgen/KitchenBackground.h"
#include "tools/contentgen/MeadowBackground.h"
#include "tools/contentgen/SnowBackground.h"
#include "tools/contentgen/SpaceBackground.h"
#include "tools/contentgen/StarryNightBackground.h"
#include "tools/contentgen/UnderSeaBackground.h"

namespace ContentGen {

namespace {
// The order of these lines is the index used in sprite names: the kitchen is 0 and the blossom
// garden 10. Moving a line would put another picture under an existing name, and the number of
// entries must equal kBackgroundCount.
std::vector<std::unique_ptr<BackgroundStyle>> MakeBackgrounds() {
  std::vector<std::unique_ptr<BackgroundStyle>> backgrounds;
  backgrounds.push_back(std::make_unique<KitchenBackground>());
  backgrounds.push_back(std::make_unique<MeadowBackground>());
  backgrounds.push_back(std::make_unique<BeachBackground>());
  backgrounds.push_back(std::make_unique<StarryNightBackground>());
  backgrounds.push_back(std::make_unique<UnderSeaBackground>());
  backgrounds.push_back(std::make_unique<CandyBackground>());
  backgrounds.push_back(std::make_unique<ForestBackground>());
  backgrounds.push_back(std::make_unique<SnowBackground>());
  backgrounds.push_back(std::make_unique<AutumnBackground>());
  backgrounds.push_back(std::make_unique<SpaceBackground>());
  backgrounds.push_back(std::make_unique<BlossomGardenBackground>());
  return backgrounds;
}
}  // namespace

const BackgroundStyle& BackgroundCatalog::Background(int index) {
  static const std::vector<std::unique_ptr<BackgroundStyle>> backgrounds = MakeBackgrounds();
  // Indexes past the end wrap round, so 11 gives the kitchen again.
  return *backgrounds[index % kBackgroundCount];
}

const BackgroundStyle& BackgroundCatalog::Challenge() {
  static const FairgroundBackground challenge;
  return challenge;
}

}  // namespace ContentGen
