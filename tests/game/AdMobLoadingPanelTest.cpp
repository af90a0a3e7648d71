// The ad loading panel as the ad manager opens it, for a rewarded ad that was not loaded when
// the player asked: its look, its spinner on real time, and how the tap is answered.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "GameTestSupport.h"
#include "Platform/Core/Time.h"
#include "Platform/UI/EventSystem.h"
#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Ads/GoogleAdMobManager.h"
#include "Scripts/Game/UI/AdMobLoadingPanel.h"
#include "Scripts/Game/UI/SettingPanel.h"

namespace {

using Platform::Ads::AdFormat;
using Fill = Platform::Ads::AdNetwork::Fill;

// An angle in degrees brought into [-180, 180).
float Turn(float degrees) { return std::fmod(std::fmod(degrees + 180, 360) + 360, 360) - 180; }

class AdLoadingPanel : public GameTest {
 protected:
  void SetUp() override {
    adNetwork.SetFill(AdFormat::Rewarded, Fill::Never);
    Boot();
    Seconds(4.2);  // past the loading screen
  }
  void TearDown() override { Platform::Time::SetTimeScale(1); }

  // The player asks for a video that is not loaded: the panel opens with the caller's callback.
  AdMobLoadingPanel* Ask() {
    GoogleAdMobManager::Instance()->ShowRewardVideoView([this] { ++rewards; });
    return Panel();
  }
  AdMobLoadingPanel* Panel() const {
    AdMobLoadingPanel* panel = nullptr;
    if (ui.IsPanelShow<AdMobLoadingPanel>())
      ui.GetPanel<AdMobLoadingPanel>([&panel](AdMobLoadingPanel* p) { panel = p; });
    return panel;
  }
  // A rewarded ad fills on the next load.
  void VideoArrives() {
    adNetwork.SetFill(AdFormat::Rewarded, Fill::Always);
    Frames(3);
  }
  float Spin(const AdMobLoadingPanel& panel) const { return panel.loadImg->transform()->localRotation(); }

  UIMgr& ui = *UIMgr::Instance();
  int rewards = 0;
};

TEST_F(AdLoadingPanel, ItAsksToWaitWithASpinnerTurningClockwiseAt540DegreesASecondOfRealTime) {
  Platform::Time::SetTimeScale(0);  // as under the fail panel
  AdMobLoadingPanel* panel = Ask();
  ASSERT_TRUE(panel);
  ASSERT_TRUE(panel->tipsText && panel->loadImg && panel->confirmBtn);
  EXPECT_EQ(panel->tipsText->text(), "<size=73>Please wait a bit</size>\nThe video ad will play soon");
  EXPECT_TRUE(panel->loadImg->gameObject()->activeInHierarchy());
  EXPECT_FALSE(panel->confirmBtn->gameObject()->activeInHierarchy()) << "no button while waiting";
  const float start = Spin(*panel);
  Frames(10);  // 1/6 s
  EXPECT_NEAR(Turn(Spin(*panel) - start), -90, 0.5f);
  Frames(30);  // 2/3 s: past the first 360 degrees
  EXPECT_NEAR(Turn(Spin(*panel) - start), 0, 0.5f);
  Frames(30);  // 7/6 s: into the second loop, which goes on from where the first ended
  EXPECT_NEAR(Turn(Spin(*panel) - start), 90, 0.5f);
}

TEST_F(AdLoadingPanel, ItIsDrawnAboveEveryOtherPanel) {
  ui.ShowPanel<SettingPanel>(E_UILayer::Top, nullptr, true);
  ASSERT_TRUE(ui.IsPanelShow<SettingPanel>());
  ASSERT_TRUE(Ask());
  Platform::GameObject* hit = Platform::EventSystem::current()->RaycastTop(ui.CurCanvas()->CanvasToScreenPoint({0, 0}));
  ASSERT_TRUE(hit);
  bool inPanel = false;
  for (Platform::Transform* at = hit->transform(); at; at = at->parent())
    inPanel |= at->gameObject()->name() == "AdMobLoadingPanel";
  EXPECT_TRUE(inPanel) << "the topmost object is " << hit->name();
}

// How the one tap is answered: the callback given to Init runs once at most, and only for a
// video watched to the end; the panel is gone at the end of each way.
class AdLoadingPanelAnswers;
struct Answer {
  const char* name;
  std::function<void(AdLoadingPanelAnswers&)> play;
  int rewards;
};

void PrintTo(const Answer& answer, std::ostream* os) { *os << answer.name; }

class AdLoadingPanelAnswers : public AdLoadingPanel, public ::testing::WithParamInterface<Answer> {
 public:
  using AdLoadingPanel::Ask;
  using AdLoadingPanel::Panel;
  using AdLoadingPanel::VideoArrives;
  using GameTest::Frames;
  using GameTest::Seconds;
  using GameTest::Tap;
  using GameTest::WatchShownAd;
  Platform::Ads::ScriptedAdNetwork& network() { return adNetwork; }
};

TEST_P(AdLoadingPanelAnswers, TheCallbackRunsOnceAtMostAndThePanelCloses) {
  ASSERT_TRUE(Ask());
  GetParam().play(*this);
  EXPECT_EQ(rewards, GetParam().rewards);
  Frames(2);
  EXPECT_FALSE(ui.IsPanelShow<AdMobLoadingPanel>());
  // A later rewarded load (the preload after a show among them) changes nothing.
  VideoArrives();
  EventCenter::Instance()->EventTrigger(E_EventType::E_AdMonLoadSuccess);
  Seconds(5);
  EXPECT_EQ(rewards, GetParam().rewards);
  EXPECT_EQ(network().ShownAd(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, AdLoadingPanelAnswers,
                         ::testing::Values(Answer{"AVideoWatchedToTheEnd",
                                                  [](AdLoadingPanelAnswers& t) {
                                                    t.VideoArrives();
                                                    ASSERT_NE(t.network().ShownAd(), nullptr)
                                                        << "the panel asked for the ad";
                                                    EXPECT_TRUE(t.Panel()) << "open under the ad";
                                                    t.WatchShownAd(true);
                                                  },
                                                  1},
                                           Answer{"AVideoClosedEarly",
                                                  [](AdLoadingPanelAnswers& t) {
                                                    t.VideoArrives();
                                                    ASSERT_NE(t.network().ShownAd(), nullptr);
                                                    t.WatchShownAd(false);
                                                  },
                                                  0},
                                           Answer{"NoVideoThenConfirm",
                                                  [](AdLoadingPanelAnswers& t) {
                                                    t.Seconds(4.1);
                                                    AdMobLoadingPanel* panel = t.Panel();
                                                    ASSERT_TRUE(panel) << "open until confirmed";
                                                    EXPECT_EQ(panel->tipsText->text(),
                                                              "<size=73>No video to play</size>");
                                                    EXPECT_FALSE(panel->loadImg->gameObject()->activeInHierarchy());
                                                    EXPECT_FALSE(panel->tween.IsActive()) << "the spin stopped";
                                                    ASSERT_TRUE(panel->confirmBtn->gameObject()->activeInHierarchy());
                                                    t.Tap(*panel->confirmBtn);
                                                  },
                                                  0}),
                         [](const ::testing::TestParamInfo<Answer>& info) { return info.param.name; });

TEST_F(AdLoadingPanel, OnceItHasAskedForTheAdAnotherLoadShowsNoSecondAdAndPaysNoSecondTime) {
  ASSERT_TRUE(Ask());
  VideoArrives();  // the ad shows, and the preload after the show fills at once
  ASSERT_NE(adNetwork.ShownAd(), nullptr);
  ASSERT_TRUE(GoogleAdMobManager::Instance()->nextRewardVideoView) << "the preload has loaded";
  EventCenter::Instance()->EventTrigger(E_EventType::E_AdMonLoadSuccess);
  Frames(3);
  EXPECT_EQ(adNetwork.showCount, 1);
  WatchShownAd(true);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(adNetwork.showCount, 1) << "nothing shown after the close either";
  EXPECT_FALSE(ui.IsPanelShow<AdMobLoadingPanel>());
}

}  // namespace
