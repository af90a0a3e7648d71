#pragma once
#include <vector>

#include "tools/contentgen/AtlasBuilder.h"
#include "tools/contentgen/FontFace.h"

namespace ContentGen {

// Every sprite atlas of the "spriteatlas" bundle with the sprite names the game asks for.
class AtlasCatalog {
 public:
  static AtlasBuilder FruitAtlas();
  static AtlasBuilder SkinFruitAtlas();
  static AtlasBuilder SkinBgAtlas();
  static AtlasBuilder GameBgAtlas();
  static AtlasBuilder GameBottomBgAtlas();
  static AtlasBuilder GameBgDesAtlas();
  // The UI sprites; the logo's lettering needs the UI font.
  static AtlasBuilder UIAtlas(const FontFace& font);
  static std::vector<AtlasBuilder> All(const FontFace& font);
  // The house ad network's creatives, in a bundle of their own ("adcreative").
  static AtlasBuilder AdAtlas(const FontFace& font);
};

}  // namespace ContentGen
