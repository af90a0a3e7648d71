/*
 * Compares the names and sizes the game uses with what the content generator makes, so that a
 * renamed or dropped sprite, clip or fruit size fails here. Some names come from the game's own
 * code, others from lists written out below, which have to be kept in step by hand. The name
 * checks run one way, so an atlas or the clip list may hold more than is asked for; the list of
 * atlases must match exactly, order included.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Scripts/Game/Common/SpriteNames.h"
#include "Scripts/Game/Data/ConstValue.h"
#include "tools/contentgen/AtlasCatalog.h"
#include "tools/contentgen/AudioCatalog.h"
#include "tools/contentgen/FruitPainter.h"

using namespace ContentGen;

namespace {

std::set<std::string> NamesOf(const AtlasBuilder& atlas) {
  // Kept in a local so that begin and end belong to the same vector.
  const std::vector<std::string> names = atlas.SpriteNames();
  return {names.begin(), names.end()};
}

// Both ends are included: from 0 to 10 gives eleven names, such as bg0_2 to bg10_2. If from is
// above to, the result is empty.
std::vector<std::string> Numbered(const std::string& prefix, int from, int to, const std::string& suffix) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i) + suffix);
  return out;
}

}  // namespace

TEST(ContentNames, EverySpriteTheGameAsksForIsInItsAtlas) {
  const FontFace font(CONTENTGEN_UI_FONT);
  std::vector<std::string> fruits;
  // SpriteNames::Fruit takes the theme counted from 0 but the fruit from 1, hence t - 1.
  for (int t = 1; t <= 10; ++t)
    for (int f = 1; f <= 11; ++f) fruits.push_back(SpriteNames::Fruit(t - 1, f));
  std::vector<std::string> skinFruit = Numbered("s", 1, 10, "");
  for (const std::string& n : Numbered("s", 1, 10, "_1")) skinFruit.push_back(n);
  std::vector<std::string> skinBg = Numbered("b", 1, 11, "");
  for (const std::string& n : Numbered("b", 1, 11, "_1")) skinBg.push_back(n);
  std::vector<std::string> gameBg = Numbered("bg", 0, 10, "_2");
  gameBg.push_back("bc1");
  std::vector<std::string> bottom = Numbered("bg", 0, 10, "_1");
  bottom.push_back("bc1_d");
  const struct {
    AtlasBuilder atlas;
    std::vector<std::string> names;
  } cases[] = {
      {AtlasCatalog::FruitAtlas(), fruits},
      {AtlasCatalog::SkinFruitAtlas(), skinFruit},
      {AtlasCatalog::SkinBgAtlas(), skinBg},
      {AtlasCatalog::GameBgAtlas(), gameBg},
      {AtlasCatalog::GameBottomBgAtlas(), bottom},
      {AtlasCatalog::GameBgDesAtlas(), Numbered("bg", 0, 10, "_3")},
      {AtlasCatalog::UIAtlas(font),
       {"backdrop", "panel", "btn_green", "icon_pause", "icon_shake", "icon_ad", "icon_music", "icon_sound",
        "icon_vibration", "icon_off", "icon_lock", "select_frame", "icon_inuse", "icon_close", "tab_on", "tab_off",
        "logo", "shine", "spinner"}},
  };
  // EXPECT rather than ASSERT lets one run report all the missing names.
  for (const auto& c : cases) {
    const std::set<std::string> have = NamesOf(c.atlas);
    for (const std::string& name : c.names) EXPECT_TRUE(have.count(name)) << c.atlas.Name() << " lacks " << name;
  }
  const std::vector<std::string> atlases = {"FruitAtlas",        "SkinFruitAtlas", "SkinBgAtlas", "GameBgAtlas",
                                            "GameBottomBgAtlas", "GameBgDesAtlas", "UIAtlas"};
  std::vector<std::string> built;
  for (const AtlasBuilder& a : AtlasCatalog::All(font)) built.push_back(a.Name());
  EXPECT_EQ(built, atlases);
}

TEST(ContentNames, EveryClipTheGameAsksForIsMade) {
  std::set<std::string> have;
  for (const AudioCatalog::Clip& clip : AudioCatalog::Clips()) have.insert(clip.name);
  for (const char* name :
       {"jiubgying", "bgm1", "btnpress", "pop", "xiu", "hecheng1", "hecheng2", "knock", "gotmelon", "getskin"}) {
    EXPECT_TRUE(have.count(name)) << name;
  }
}

TEST(ContentNames, FruitSpritesFollowTheGamesFruitSizes) {
  // The sprite sizes are worked out from a copy of the game's scale table; the two must agree.
  for (int f = 1; f <= FruitPainter::kFruitCount; ++f) {
    // at throws for a fruit missing from the game's table, which fails the test instead of
    // comparing with a default.
    const float scale = ConstValue::FruitScaleParam.at(static_cast<E_FruitId>(f));
    // The painter's scale is narrowed to float first, because the game's table holds floats.
    EXPECT_FLOAT_EQ(static_cast<float>(FruitPainter::BaseScale(f)), scale) << "fruit " << f;
  }
  EXPECT_EQ(FruitPainter::PixelSize(11), 512);
  EXPECT_EQ(FruitPainter::PixelSize(1), 64);
}
