// The play field's pictures for each mode and background, as the battle panel sets them on show.
#include <string>

#include "BattleFieldSupport.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Render/Sprite.h"
#include "Platform/UI/Image.h"

namespace {

// Boots the game once per test, then compares the sprite names of the panel's images, looked up by
// control name, with those expected for the mode and background.
class BattleBackground : public BattleField {
 protected:
  void SetUp() override {
    Boot();
    Seconds(4.5);  // the loading screen
    // With this flag set, Enter opens an ordinary battle and not the guide's.
    GameDataMgr::Instance()->generalData.isLoadGuide = true;
  }
  // The image's sprite name while it is shown; "hidden" while it is not.
  std::string Shown(const char* control) const {
    const Platform::Image* image = panel->GetControl<Platform::Image>(control);
    // Kept apart from "hidden", so a control that is not found can't satisfy a check that expects
    // a hidden picture.
    if (!image) return "missing";
    // An inactive parent counts as hidden too.
    if (!image->gameObject()->activeInHierarchy()) return "hidden";
    return image->sprite() ? image->sprite()->name() : "no sprite";
  }
};

TEST_F(BattleBackground, EachModeShowsItsBoxAndTheClassicDecorationIsLeftOutOnBackgroundsZeroAndThree) {
  for (const int mode : {0, 1}) {
    for (int id = 0; id <= 10; ++id) {
      const std::string bg = "bg" + std::to_string(id);
      const std::string what = (mode == 0 ? "classic, background " : "challenge, background ") + std::to_string(id);
      // Set before Enter, because the panel picks its pictures when it is shown.
      GameDataMgr::Instance()->generalData.backgroundid = id;
      Enter(mode);
      ASSERT_NE(panel, nullptr) << what;
      if (mode == 0) {
        EXPECT_EQ(Shown("bgImg"), bg + "_2") << what;
        EXPECT_EQ(Shown("bottomBgImg"), bg + "_1") << what;
        // Background 4 expects "bg4_3", while 0 and 3 expect no decoration.
        EXPECT_EQ(Shown("bottomBgImg2"), id == 0 || id == 3 ? "hidden" : bg + "_3") << what;
        EXPECT_EQ(Shown("bgImg2"), "hidden") << what;
        EXPECT_EQ(Shown("bottomBgImg3"), "hidden") << what;
        EXPECT_FALSE(panel->seeswaObj->activeInHierarchy()) << what;
      } else {
        EXPECT_EQ(Shown("bgImg"), "hidden") << what;
        EXPECT_EQ(Shown("bottomBgImg"), "hidden") << what;
        EXPECT_EQ(Shown("bottomBgImg2"), "hidden") << what;
        // The challenge names hold for all eleven ids, so the chosen background must not leak into
        // this mode.
        EXPECT_EQ(Shown("bgImg2"), "bc1") << what;
        EXPECT_EQ(Shown("bottomBgImg3"), "bc1_d") << what;
        EXPECT_TRUE(panel->seeswaObj->activeInHierarchy()) << what;
      }
      Home();
    }
  }
}

}  // namespace
