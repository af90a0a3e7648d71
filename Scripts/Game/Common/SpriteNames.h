#pragma once
// The names the game asks its atlases and bundles for, built in one place: the game's requests
// and the content generator's catalogue (tools/contentgen) both call these, so a picture is
// always drawn under the name it is asked for. Header only and on the standard library alone:
// the generator includes it without linking the game.
#include <string>

class SpriteNames {
 public:
  // A fruit's picture in the atlas "FruitAtlas": "fruit_" + (themeid + 1) + "_" + fruit, for the
  // theme as the record keeps it (0 for the first) and the fruit's id (1 the smallest, 11 the
  // watermelon); theme 0 and fruit 3 give fruit_1_3.
  static std::string Fruit(int themeid, int fruit) {
    return "fruit_" + std::to_string(themeid + 1) + "_" + std::to_string(fruit);
  }

  // Juice texture `kind` (1 splash, 2 drop, 3 sparkle) of a fruit's merge burst, in the bundle
  // "particlesprite": "juice" + (themeid + 1) + "_" + kind + "_" + fruit.
  static std::string Juice(int themeid, int kind, int fruit) {
    return "juice" + std::to_string(themeid + 1) + "_" + std::to_string(kind) + "_" + std::to_string(fruit);
  }
};
