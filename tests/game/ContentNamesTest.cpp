// Every sprite, clip, font and template the game asks for by name is in the built bundles.
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "Platform/Assets/GameObjectTemplate.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Render/Font.h"
#include "Platform/Render/SpriteAtlas.h"
#include "Platform/Render/Texture.h"
#include "Scripts/Framework/Res/ABMgr.h"
#include "Scripts/Game/Common/SpriteNames.h"

namespace {

class ContentNames : public GameTest {
 protected:
  // The callback writes to a local through a reference, so it has to run before LoadResAsync
  // returns. If no asset is delivered by then the result is null, which the tests treat as missing
  // content.
  template <class T>
  std::shared_ptr<T> Load(const std::string& bundle, const std::string& name) {
    std::shared_ptr<T> got;
    ABMgr::Instance()->LoadResAsync<T>(
        bundle, name, [&](std::shared_ptr<T> asset) { got = std::move(asset); }, true);
    return got;
  }
};

TEST_F(ContentNames, EverySpriteNameResolvesInItsAtlas) {
  struct Atlas {
    const char* name;
    std::vector<std::string> sprites;
  };
  // The loops below fill these entries by index, so their order must not change. "bc1" and "bc1_d"
  // are listed by hand because they fall outside the numbered patterns.
  std::vector<Atlas> atlases = {{"FruitAtlas", {}},       {"SkinFruitAtlas", {}},           {"SkinBgAtlas", {}},
                                {"GameBgAtlas", {"bc1"}}, {"GameBottomBgAtlas", {"bc1_d"}}, {"GameBgDesAtlas", {}}};
  for (int t = 1; t <= 10; ++t) {
    // SpriteNames::Fruit takes the theme from 0 while the skin names count from 1, hence t - 1.
    // Ten themes of eleven fruits make 110 names.
    for (int f = 1; f <= 11; ++f) atlases[0].sprites.push_back(SpriteNames::Fruit(t - 1, f));
    atlases[1].sprites.push_back("s" + std::to_string(t));
    atlases[1].sprites.push_back("s" + std::to_string(t) + "_1");
  }
  for (int b = 1; b <= 11; ++b) {
    atlases[2].sprites.push_back("b" + std::to_string(b));
    atlases[2].sprites.push_back("b" + std::to_string(b) + "_1");
  }
  // These backgrounds count from 0, unlike the skin pictures b1 to b11 above. One number gives
  // three names, and the suffix goes with the atlas: bg0_2, bg0_1 and bg0_3 are looked up in three
  // different ones.
  for (int n = 0; n <= 10; ++n) {
    atlases[3].sprites.push_back("bg" + std::to_string(n) + "_2");
    atlases[4].sprites.push_back("bg" + std::to_string(n) + "_1");
    atlases[5].sprites.push_back("bg" + std::to_string(n) + "_3");
  }
  for (const Atlas& atlas : atlases) {
    const auto loaded = Load<Platform::SpriteAtlas>("spriteatlas", atlas.name);
    // Stops here because a null atlas would be dereferenced below. The sprite check only records a
    // failure, so one run reports all the missing names of an atlas.
    ASSERT_TRUE(loaded) << atlas.name;
    for (const std::string& sprite : atlas.sprites)
      EXPECT_TRUE(loaded->GetSprite(sprite)) << atlas.name << "/" << sprite;
  }
}

TEST_F(ContentNames, EveryJuiceTextureIsInItsBundle) {
  int found = 0;
  for (int t = 1; t <= 10; ++t)
    for (int k = 1; k <= 3; ++k)
      for (int f = 1; f <= 11; ++f) {
        const std::string name = SpriteNames::Juice(t - 1, k, f);
        // Only the yes or no is kept, so the test does not hold on to hundreds of textures at
        // once.
        const bool there = static_cast<bool>(Load<Platform::Texture>("particlesprite", name));
        EXPECT_TRUE(there) << name;
        found += there;
      }
  // 10 themes x 3 kinds x 11 fruits. The total also fails if a loop bound is changed by mistake,
  // which the checks inside the loop would not notice.
  EXPECT_EQ(found, 330);
}

TEST_F(ContentNames, EveryClipTheFontAndTheTemplatesLoad) {
  for (const char* clip :
       {"jiubgying", "bgm1", "btnpress", "pop", "xiu", "hecheng1", "hecheng2", "knock", "gotmelon", "getskin"}) {
    const auto loaded = Load<Platform::AudioClip>("audiomusic", clip);
    ASSERT_TRUE(loaded) << clip;
    // Catches a clip that is found by name but holds no sound.
    EXPECT_GT(loaded->length(), 0.0f) << clip;
  }
  EXPECT_TRUE(Load<Platform::Font>("font", "ui"));
  for (const char* panel : {"LoadingPanel", "MainPanel", "BattlePanel", "FailPanel"})
    EXPECT_TRUE(Load<Platform::GameObjectTemplate>("ui", panel)) << panel;
  EXPECT_TRUE(Load<Platform::GameObjectTemplate>("uicontrol", "FruitItem"));
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

}  // namespace

#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/UI/Image.h"
#include "Scripts/Framework/Pool/PoolMgr.h"
#include "Scripts/Game/Battle/FruitItem.h"
#include "Scripts/Game/Data/GameDataMgr.h"

namespace {

// Follows one fruit from the pool through Init to its picture. The order matters: types and
// template source must be registered before GetObj, and the theme must be in the record before
// Init.
TEST_F(ContentNames, AFruitFromItsTemplateWearsItsThemesPicture) {
  Boot();      // registers the game's types and the pool's template source
  Frames(10);  // the record is loaded and the lobby is in
  // Set after the frames above, since loading the record would overwrite it. Theme 4 and Fruit_7
  // lead to "fruit_5_7" below.
  GameDataMgr::Instance()->generalData.themeid = 4;
  Platform::GameObject* object = nullptr;
  PoolMgr::Instance()->GetObj(
      FruitItem::kBundle, FruitItem::kTemplate, [&](Platform::GameObject* o) { object = o; }, true);
  ASSERT_NE(object, nullptr);
  FruitItem* fruit = object->GetComponent<FruitItem>();
  ASSERT_NE(fruit, nullptr);
  EXPECT_TRUE(object->CompareTag(FruitItem::kTag));
  ASSERT_TRUE(fruit->rig2D);
  // Checked before Init: a fruit fresh from its template has no gravity and a disabled collider,
  // so it neither falls nor touches others.
  EXPECT_EQ(fruit->rig2D->gravityScale(), 0.0f) << "floats until released";
  ASSERT_TRUE(fruit->circleCollider);
  EXPECT_FALSE(fruit->circleCollider->enabled());
  fruit->Init(E_FruitId::Fruit_7);
  Frames(2);
  ASSERT_TRUE(fruit->fruitImg);
  ASSERT_TRUE(fruit->fruitImg->sprite());
  EXPECT_EQ(fruit->fruitImg->sprite()->name(), "fruit_5_7");
  EXPECT_TRUE(fruit->fruitImg->enabled());
  // Allows for float rounding, unlike the exact check of the gravity scale.
  EXPECT_FLOAT_EQ(fruit->rig2D->mass(), 2.1f);
}

}  // namespace
