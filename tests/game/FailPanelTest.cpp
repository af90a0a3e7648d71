// The fail panel from its real template: a score that beats the best stored before the loss is
// celebrated with a badge that pops and pulses though the loss has stopped the game's clock.
#include <string>

#include "EffectsTestSupport.h"
#include "Platform/Core/Time.h"
#include "Platform/UI/Text.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Battle/BattleMgr.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/UI/FailPanel.h"

namespace {

class FailPanelTest : public effecttest::EffectTest {
 protected:
  // Loses a game of `score` against a stored best of `best` and returns the panel shown.
  FailPanel* Lose(int score, int best) {
    GameDataMgr::Instance()->generalData.bestscore = best;
    BattleMgr::Instance()->CurScore = score;
    BattleMgr::Instance()->ChangeGameState(E_GameState::Lose);
    // The panel's template arrives in a later frame.
    FailPanel* shown = nullptr;
    for (int frame = 0; frame < 30 && !shown; ++frame) {
      Frames(1);
      UIMgr::Instance()->GetPanel<FailPanel>([&](FailPanel* panel) { shown = panel; });
    }
    return shown;
  }
  static Platform::Transform* Badge(FailPanel* panel) { return panel->transform()->Find("newBest"); }
};

TEST_F(FailPanelTest, OnlyAScoreAboveTheStoredBestIsCelebrated) {
  struct Case {
    int score, best;
    bool celebrated;
  };
  for (const Case c :
       {Case{30, 10, true}, Case{20, 50, false}, Case{30, 30, false}, Case{0, 0, false}, Case{1, 0, true}}) {
    SCOPED_TRACE(std::to_string(c.score) + " against " + std::to_string(c.best));
    FailPanel* panel = Lose(c.score, c.best);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(Badge(panel));
    EXPECT_EQ(Badge(panel)->gameObject()->activeSelf(), c.celebrated);
    EXPECT_EQ(BattleMgr::Instance()->LostWithNewBest(), c.celebrated);
    EXPECT_EQ(GameDataMgr::Instance()->generalData.bestscore, std::max(c.score, c.best));
    BattleMgr::Instance()->Restart();
    UIMgr::Instance()->HidePanel<FailPanel>(true);
    Frames(1);
  }
}

TEST_F(FailPanelTest, TheNewBestBadgePopsAndPulsesOnRealTimeWhileTheGameStandsStill) {
  FailPanel* panel = Lose(120, 100);
  ASSERT_TRUE(panel);
  ASSERT_EQ(Platform::Time::timeScale(), 0.0f) << "the loss froze the game";
  Platform::Transform* badge = Badge(panel);
  ASSERT_TRUE(badge && badge->gameObject()->activeInHierarchy());
  const float start = badge->localScale().x;
  EXPECT_LT(start, 0.5f) << "it pops from small";
  Frames(27);  // the pop's 0.45 s
  EXPECT_NEAR(badge->localScale().x, 1, 0.05f);
  Platform::Transform* burst = badge->Find("burst");
  ASSERT_TRUE(burst);
  const float angle = burst->localRotation();
  float smallest = 10, largest = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    smallest = std::min(smallest, badge->localScale().x);
    largest = std::max(largest, badge->localScale().x);
  }
  EXPECT_GT(largest, 1.05f) << "it swells";
  EXPECT_LT(smallest, 1.02f) << "and comes back";
  EXPECT_LT(largest, FailPanel::kPulseScale + 0.01f);
  EXPECT_LT(burst->localRotation(), angle - 30) << "the burst turns";
  // The badge shows: warm rays and ribbon over the frame, where the panel is otherwise the dim
  // backdrop.
  const Picture shot = Draw(540, 960, "fail_new_best.png");
  int warm = 0;
  for (int y = 120; y < 290; ++y)
    for (int x = 140; x < 400; ++x) {
      const uint8_t* p = shot.At(x, y);
      warm += p[0] > 150 && p[0] > p[2] + 80;
    }
  EXPECT_GT(warm, 8000);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

}  // namespace
