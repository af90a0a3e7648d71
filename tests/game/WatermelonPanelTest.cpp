// The watermelon celebration from its real template: the sound, the pop, the shine that turns,
// the picture of the theme, the removal after 5 s of scaled time and the rules of a second show.
#include <algorithm>
#include <cmath>
#include <string>

#include "EffectsTestSupport.h"
#include "Platform/Core/Time.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Tween/Tween.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/UI/WatermelonPanel.h"

namespace {

class Celebration : public effecttest::EffectTest {
 protected:
  // Shows the panel as a merge does (on the Top layer); the template is read at once.
  WatermelonPanel* Show() {
    WatermelonPanel* shown = nullptr;
    UIMgr::Instance()->ShowPanel<WatermelonPanel>(
        E_UILayer::Top, [&](WatermelonPanel* panel) { shown = panel; }, true);
    return shown;
  }
  static Platform::Transform* Melon(WatermelonPanel* panel) { return panel->watermelonImg->transform(); }
  static Platform::Transform* Shine(WatermelonPanel* panel) { return panel->shineImg->transform(); }
  // Pieces of confetti in the air, over all its systems.
  static int Confetti(WatermelonPanel* panel) {
    std::vector<Platform::ParticleSystem*> systems;
    panel->transform()->Find("confetti")->gameObject()->GetComponentsInChildren(systems);
    int pieces = 0;
    for (const Platform::ParticleSystem* system : systems) pieces += system->particleCount();
    return pieces;
  }
  static std::string Title(WatermelonPanel* panel) {
    return panel->transform()->Find("title")->gameObject()->GetComponent<Platform::Text>()->text();
  }
  int Gotmelons() {
    const auto playing = SoundsPlaying();
    return static_cast<int>(std::count(playing.begin(), playing.end(), "gotmelon"));
  }
};

TEST_F(Celebration, ItPlaysGotmelonAndPopsTheThemesWatermelonOverATurningShine) {
  GameDataMgr::Instance()->generalData.themeid = 3;
  WatermelonPanel* panel = Show();
  ASSERT_TRUE(panel);
  ASSERT_TRUE(panel->watermelonImg && panel->shineImg);
  EXPECT_EQ(Gotmelons(), 1);
  ASSERT_TRUE(panel->watermelonImg->sprite());
  EXPECT_EQ(panel->watermelonImg->sprite()->name(), "fruit_4_11");
  EXPECT_EQ(Melon(panel)->localScale().x, 0) << "it pops from nothing";
  Frames(6);
  const float early = Melon(panel)->localScale().x;
  EXPECT_GT(early, 0.2f);
  Frames(24);  // 0.5 s
  EXPECT_NEAR(Melon(panel)->localScale().x, 1, 1e-3f);
  EXPECT_NEAR(Melon(panel)->localScale().y, 1, 1e-3f);
  // A whole turn in 10 s, clockwise, steadily.
  EXPECT_NEAR(Shine(panel)->localRotation(), -18, 0.5f);
  Frames(120);
  EXPECT_NEAR(Shine(panel)->localRotation(), -90, 0.5f);
  Frames(140);  // 4.83 s: still there, still turning
  EXPECT_NEAR(Shine(panel)->localRotation(), -174, 0.5f);
  // Play goes on under it: it catches no tap.
  Platform::GameObject* hit =
      Platform::EventSystem::current()->RaycastTop(UIMgr::Instance()->CurCanvas()->CanvasToScreenPoint({0, 0}));
  EXPECT_TRUE(!hit || (hit->name() != "shine" && hit->name() != "watermelonImg"));
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(Celebration, ItIsGoneFiveSecondsOfScaledTimeAfterTheShowAndNotBefore) {
  Platform::WeakRef<WatermelonPanel> panel = Show();
  ASSERT_TRUE(panel);
  Frames(299);
  EXPECT_TRUE(panel);
  EXPECT_TRUE(UIMgr::Instance()->IsPanelShow<WatermelonPanel>());
  Frames(2);
  EXPECT_FALSE(panel) << "hidden and destroyed";
  EXPECT_FALSE(UIMgr::Instance()->IsPanelShow<WatermelonPanel>());
}

TEST_F(Celebration, ItStaysWhileTimeStandsStillAndLeavesWhenPlayResumes) {
  Platform::WeakRef<WatermelonPanel> panel = Show();
  ASSERT_TRUE(panel);
  Frames(12);
  const float scale = Melon(panel.Get())->localScale().x;
  const float angle = Shine(panel.Get())->localRotation();
  Platform::Time::SetTimeScale(0);  // a loss right after the watermelon
  Frames(900);
  ASSERT_TRUE(panel) << "15 s of real time do not count";
  EXPECT_EQ(Melon(panel.Get())->localScale().x, scale);
  EXPECT_EQ(Shine(panel.Get())->localRotation(), angle);
  Platform::Time::SetTimeScale(1);
  Frames(286);
  EXPECT_TRUE(panel);
  Frames(4);
  EXPECT_FALSE(panel);
}

TEST_F(Celebration, ASecondWatermelonPopsAgainAndTheFirstRemovalEndsBoth) {
  Platform::WeakRef<WatermelonPanel> first = Show();
  ASSERT_TRUE(first);
  Frames(120);
  WatermelonPanel* again = Show();
  EXPECT_EQ(again, first.Get()) << "the panel shown already";
  EXPECT_EQ(Gotmelons(), 2) << "the sound again";
  EXPECT_EQ(Melon(again)->localScale().x, 0) << "the pop again";
  Frames(179);
  EXPECT_TRUE(first);
  Frames(2);  // 5 s after the first show
  EXPECT_FALSE(first);
  Frames(200);  // past the second show's 5 s: nothing left to hide
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  WatermelonPanel* third = Show();
  ASSERT_TRUE(third) << "a later watermelon makes the panel anew";
  EXPECT_EQ(Melon(third)->localScale().x, 0);
}

TEST_F(Celebration, HidingItFinishesTheShinesTurn) {
  WatermelonPanel* panel = Show();
  ASSERT_TRUE(panel);
  Frames(30);
  Platform::Transform* shine = Shine(panel);
  UIMgr::Instance()->HidePanel<WatermelonPanel>();
  EXPECT_EQ(Platform::Tween::Kill(shine), 0) << "no tween left on the shine";
  EXPECT_NEAR(std::fmod(shine->localRotation(), 360.0f), 0, 1e-3f) << "completed: a whole turn";
}

TEST_F(Celebration, TheWatermelonShowsOverTheRaysOfTheShine) {
  GameDataMgr::Instance()->generalData.themeid = 0;
  WatermelonPanel* panel = Show();
  ASSERT_TRUE(panel);
  Frames(30);
  const Picture at = Draw(540, 960, "watermelon_0_5s.png");
  Frames(90);
  const Picture later = Draw(540, 960, "watermelon_2s.png");
  // The watermelon in the middle: its rind is green.
  const uint8_t* middle = at.At(270, 480 + 60);
  EXPECT_GT(middle[1], middle[2]);
  // The rays, light and warm, far out from the watermelon; they have turned between the two.
  int light = 0, moved = 0;
  for (int y = 480 - 230; y < 480 + 230; ++y)
    for (int x = 270 - 230; x < 270 + 230; ++x) {
      const int dx = x - 270, dy = y - 480;
      if (dx * dx + dy * dy < 150 * 150 || dx * dx + dy * dy > 210 * 210) continue;
      const uint8_t* a = at.At(x, y);
      const uint8_t* b = later.At(x, y);
      light += a[0] > 90 && a[0] > a[2] + 10;
      moved += std::abs(a[0] - b[0]) > 24;
    }
  EXPECT_GT(light, 2000);
  EXPECT_GT(moved, 500);
}

TEST_F(Celebration, ItSaysWatermelonWithThePlayersCountAndThrowsConfettiOnEveryShow) {
  int& made = GameDataMgr::Instance()->generalData.watermelonnum;
  made = 6;
  WatermelonPanel* panel = Show();
  ASSERT_TRUE(panel);
  ASSERT_TRUE(panel->countText);
  EXPECT_EQ(Title(panel), "Watermelon!");
  EXPECT_EQ(panel->countText->text(), "x6");
  // The merge counts this watermelon after asking for the panel: the text follows.
  made = 7;
  Frames(1);
  EXPECT_EQ(panel->countText->text(), "x7");
  Frames(5);
  const int thrown = Confetti(panel);
  EXPECT_GT(thrown, 100) << "four cannons of paper";
  // It rises and falls back through the middle, and is gone before the panel.
  Frames(60);
  EXPECT_GT(Confetti(panel), thrown / 2);
  Frames(150);
  EXPECT_EQ(Confetti(panel), 0);
  // A second watermelon throws it again, and counts.
  made = 8;
  Show();
  Frames(30);
  EXPECT_GT(Confetti(panel), 100);
  EXPECT_EQ(panel->countText->text(), "x8");
  // And it is drawn: the picture without the paper differs in many places.
  const Picture shot = Draw(540, 960, "watermelon_confetti.png");
  panel->transform()->Find("confetti")->gameObject()->SetActive(false);
  const Picture bare = Draw(540, 960, "watermelon_no_confetti.png");
  int paper = 0;
  for (size_t i = 0; i < shot.rgba.size(); i += 4)
    paper += std::abs(shot.rgba[i] - bare.rgba[i]) + std::abs(shot.rgba[i + 1] - bare.rgba[i + 1]) +
                 std::abs(shot.rgba[i + 2] - bare.rgba[i + 2]) >
             90;
  EXPECT_GT(paper, 1500);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

}  // namespace
