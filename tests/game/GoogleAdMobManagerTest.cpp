// The ad manager through the scripted ad network: consent and start-up, the banner's rules and
// retries, the full-screen ads, the rewarded wait and the return from the background.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameTestSupport.h"
#include "Platform/Ads/ScriptedAdNetwork.h"
#include "Platform/Core/BuildSettings.h"
#include "Platform/Core/Time.h"
#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Ads/GoogleAdMobManager.h"
#include "Scripts/Game/Scene/WatermelonSceneMgr.h"
#include "Scripts/Game/UI/AdMobLoadingPanel.h"
#include "Scripts/Game/UI/LoadingPanel.h"

namespace {

using Platform::Ads::AdFormat;
using Fill = Platform::Ads::AdNetwork::Fill;

// The tests steer adNetwork, the scripted network, by format: a load is filled or not, and loads
// and shows are recorded. The two counters follow the load events and show how a wait ended.
class AdManager : public GameTest {
 protected:
  AdManager() {
    // Ids are made from the setting names, such as unit-intersFeatureId, so the adUnitId of a
    // recorded load tells which setting the manager read.
    for (const char* key : {"bannerId", "intersFeatureId", "intersFeaturEnterId", "rewardVideoId", "openingId"})
      Platform::BuildSettings::Set(key, std::string("unit-") + key);
    // Listening starts before Boot, so the event of the start-up preload counts too: one preload
    // and two shows give the 3 successes expected further down.
    EventCenter::Instance()->AddEventListener(E_EventType::E_AdMonLoadFailed,
                                              Callback<>::Bind(this, [this] { ++failedEvents; }));
    EventCenter::Instance()->AddEventListener(E_EventType::E_AdMonLoadSuccess,
                                              Callback<>::Bind(this, [this] { ++successEvents; }));
  }
  ~AdManager() override { Platform::BuildSettings::Clear(); }

  // Boots the game and runs until the loading screen has closed.
  void StartedInLobby() {
    Boot();
    // 4.2 s lies past the 3.5 s mark at which the loading screen asks for its ads, so those
    // requests are over when a test goes on. A failed ASSERT here leaves just this helper; the
    // test body would continue.
    Seconds(4.2);
    ASSERT_FALSE(ui.IsPanelShow<LoadingPanel>());
  }
  int LogCount(const std::string& line) const {
    const auto all = log.lines();
    return static_cast<int>(std::count(all.begin(), all.end(), line));
  }
  int Loads(AdFormat format) const { return adNetwork.LoadCount(format); }
  // A view can exist and be loaded yet stay hidden, as it does under the loading screen, so all
  // three conditions are needed, the null check first.
  bool BannerShown() const {
    return ads.curBannerView && ads.curBannerView->isVisible() && ads.curBannerView->isLoaded();
  }
  // Focus goes before the background state and comes back after it. The last 0.2 s let the manager
  // react to the return before the test looks.
  void Background(double seconds) {
    engine.SetFocus(false);
    engine.SetBackground(true);
    Seconds(seconds);
    engine.SetBackground(false);
    engine.SetFocus(true);
    Seconds(0.2);
  }

  GoogleAdMobManager& ads = *GoogleAdMobManager::Instance();
  UIMgr& ui = *UIMgr::Instance();
  int failedEvents = 0;
  int successEvents = 0;
};

TEST_F(AdManager, ASecondInitOnlyRunsItsCallback) {
  StartedInLobby();
  EXPECT_TRUE(ads.isInit);
  EXPECT_TRUE(ads.adIsCompeleted);
  const int loads = static_cast<int>(adNetwork.loads().size());
  int called = 0;
  ads.Init([&called] { ++called; });
  EXPECT_EQ(called, 1) << "at once";
  Frames(5);
  EXPECT_EQ(LogCount("Request Success"), 1) << "no second consent step";
  EXPECT_EQ(static_cast<int>(adNetwork.loads().size()), loads) << "nothing loaded again";
}

TEST_F(AdManager, RequestsBeforeTheSdkIsReadyDoNothingThenItLoadsOneOfEachInOrder) {
  adNetwork.holdInitialization = true;
  Boot();
  Frames(5);
  EXPECT_FALSE(ads.adIsCompeleted);
  int rewarded = 0;
  ads.ShowBannerView(true);
  ads.ShowIntersFeatureView();
  ads.ShowRewardVideoView([&rewarded] { ++rewarded; });
  EXPECT_TRUE(ads.ShowOpeningView()) << "counts as shown, so no entry interstitial";
  Frames(2);
  EXPECT_TRUE(adNetwork.loads().empty());
  EXPECT_FALSE(ui.IsPanelShow<AdMobLoadingPanel>());
  EXPECT_TRUE(ads.isEnter) << "the entry request is still to come";

  adNetwork.CompleteInitialization();
  Frames(1);
  // At least four, since failed app-open and interstitial loads are tried again and may add more.
  // The check is fatal because the copy below reads four entries.
  ASSERT_GE(adNetwork.loads().size(), 4u);
  const std::vector<Platform::Ads::ScriptedAdNetwork::Load> order(adNetwork.loads().begin(),
                                                                  adNetwork.loads().begin() + 4);
  EXPECT_EQ(order[0].format, AdFormat::AppOpen);
  EXPECT_EQ(order[1].format, AdFormat::Banner);
  EXPECT_EQ(order[2].format, AdFormat::Interstitial);
  EXPECT_EQ(order[2].adUnitId, "unit-intersFeaturEnterId") << "the entry unit first";
  EXPECT_EQ(order[3].format, AdFormat::Rewarded);
  EXPECT_EQ(rewarded, 0);
}

TEST_F(AdManager, TheStartUpBannerWaitsUnderTheLoadingScreenAndShowsWhenItCloses) {
  Boot();
  // 1 s falls inside the loading screen's time; with the 3.2 s further down it makes 4.2 s, the
  // point StartedInLobby waits for.
  Seconds(1);
  ASSERT_TRUE(ui.IsPanelShow<LoadingPanel>());
  EXPECT_TRUE(ads.isLoadCompleteBannerView) << "loaded at start-up";
  EXPECT_FALSE(BannerShown()) << "hidden under the loading screen";
  EXPECT_TRUE(ads.curBannerView->IsCollapsible());
  Seconds(3.2);
  EXPECT_FALSE(ui.IsPanelShow<LoadingPanel>());
  EXPECT_TRUE(BannerShown());
  EXPECT_TRUE(log.Contains("-----------------Banner Complete Show-------------------"));
  EXPECT_EQ(Loads(AdFormat::Banner), 1) << "the loaded banner was reused";
}

TEST_F(AdManager, ACollapsibleBannerThatLoadsInTheGameIsReplacedOneFrameLater) {
  StartedInLobby();
  WatermelonSceneMgr::Instance()->LoadScene(E_WatermelonScene::Game);
  Frames(10);
  ASSERT_TRUE(BannerShown());
  EXPECT_FALSE(ads.curBannerView->IsCollapsible()) << "the game asks for a plain banner";
  const int before = Loads(AdFormat::Banner);
  // Hiding the plain banner first makes the manager load a collapsible one. The first frame
  // answers that load and destroys the view, the second asks for a plain banner and the third has
  // it loaded, which makes two loads more than before.
  ads.HideBannerView();
  ads.ShowBannerView(true);
  Frames(1);
  EXPECT_FALSE(ads.curBannerView) << "the collapsible banner was destroyed as it loaded";
  EXPECT_EQ(Loads(AdFormat::Banner), before + 1);
  Frames(1);
  EXPECT_EQ(Loads(AdFormat::Banner), before + 2) << "a plain one asked for on the next frame";
  Frames(1);
  ASSERT_TRUE(ads.curBannerView);
  EXPECT_FALSE(ads.curBannerView->IsCollapsible());
  EXPECT_TRUE(BannerShown());
}

TEST_F(AdManager, TwentyTwoFailedBannerLoadsEndAnEpisodeAndTheNextShowStartsAnother) {
  adNetwork.SetFill(AdFormat::Banner, Fill::Never);
  StartedInLobby();
  // An episode of 22 loads has 21 waits in it. ABannerRetryWaitsOnGameTime sees a retry within
  // about 1.6 s, so the waits take some 34 s at most and fit into these 40 s.
  Seconds(40);
  EXPECT_EQ(Loads(AdFormat::Banner), 22);
  EXPECT_EQ(LogCount("-----------------Banner view failed to load error 20 count : No fill."), 1);
  EXPECT_EQ(ads.adMobLoadCount[E_AdMobType::Banner], 0);
  EXPECT_FALSE(ads.curBannerView);
  EXPECT_FALSE(ads.isReloadBannerView);
  Seconds(10);
  EXPECT_EQ(Loads(AdFormat::Banner), 22) << "given up";

  ads.ShowBannerView(true);
  Seconds(40);
  EXPECT_EQ(Loads(AdFormat::Banner), 22 + 22);
  EXPECT_EQ(LogCount("-----------------Banner view failed to load error 20 count : No fill."), 2);
  EXPECT_TRUE(log.Contains("-----------------Banner view reload: 20"));
}

TEST_F(AdManager, ABannerRetryWaitsOnGameTime) {
  adNetwork.SetFill(AdFormat::Banner, Fill::Never);
  Boot();
  Frames(6);
  ASSERT_EQ(Loads(AdFormat::Banner), 1);
  Platform::Time::SetTimeScale(0);
  // Real time still passes at scale 0, so a retry timer running on it would be over well within
  // these 5 s.
  Seconds(5);
  EXPECT_EQ(Loads(AdFormat::Banner), 1) << "the retry timer stands still";
  Platform::Time::SetTimeScale(1);
  Seconds(1.6);
  EXPECT_EQ(Loads(AdFormat::Banner), 2);
}

TEST_F(AdManager, FiveFailedInterstitialOrAppOpenLoadsGiveUpUntilTheNextRequest) {
  Boot();
  Seconds(1);
  EXPECT_EQ(Loads(AdFormat::Interstitial), 5);
  EXPECT_EQ(Loads(AdFormat::AppOpen), 5);
  EXPECT_EQ(ads.adMobLoadCount[E_AdMobType::InterFeature], 0);
  EXPECT_EQ(ads.adMobLoadCount[E_AdMobType::Opening], 0);
  EXPECT_EQ(LogCount("interstitial ad failed to load an ad with error : No fill."), 5);
  EXPECT_EQ(LogCount("AppOpenAd ad failed to load an ad with error : No fill."), 5);
  // At 3.5 s the loading screen asks for an app-open ad (none: a new episode) and then the entry
  // interstitial (none; its tail loads again: another).
  Seconds(3.2);
  // 5 from the start-up and 5 from the new episode; the clock now stands at 1 + 3.2 = 4.2 s, past
  // the loading screen's requests at 3.5 s.
  EXPECT_EQ(Loads(AdFormat::AppOpen), 10);
  EXPECT_EQ(Loads(AdFormat::Interstitial), 10);
  Seconds(5);
  EXPECT_EQ(Loads(AdFormat::Interstitial), 10) << "no retry by itself";
  ads.ShowIntersFeatureView();
  Frames(10);
  EXPECT_EQ(Loads(AdFormat::Interstitial), 15) << "an ordinary request that finds none starts a new episode";
}

TEST_F(AdManager, AfterARewardedAdTheNextGameStartShowsNoInterstitialAndTheOneAfterDoes) {
  adNetwork.SetFill(AdFormat::Interstitial, Fill::Always);
  StartedInLobby();
  EXPECT_EQ(adNetwork.showCount, 1) << "the entry interstitial, with no app-open ad";
  EXPECT_EQ(adNetwork.loads()[2].adUnitId, "unit-intersFeaturEnterId");
  WatchShownAd(true);
  // Searching from the end finds the latest interstitial load, the one made to replace the entry
  // ad once that had been shown.
  auto last = std::find_if(adNetwork.loads().rbegin(), adNetwork.loads().rend(),
                           [](const auto& load) { return load.format == AdFormat::Interstitial; });
  ASSERT_NE(last, adNetwork.loads().rend());
  EXPECT_EQ(last->adUnitId, "unit-intersFeatureId") << "then the ordinary unit";

  int rewards = 0;
  ads.ShowRewardVideoView([&rewards] { ++rewards; });
  EXPECT_EQ(adNetwork.showCount, 2);
  WatchShownAd(true);
  EXPECT_EQ(rewards, 1);
  ads.ShowIntersFeatureView();
  EXPECT_EQ(adNetwork.showCount, 2) << "the game start after a rewarded ad shows none";
  EXPECT_TRUE(ads.nextIntersFeatureView) << "the ad stays ready";
  ads.ShowIntersFeatureView();
  EXPECT_EQ(adNetwork.showCount, 3);
  WatchShownAd(true);
  // This request follows an interstitial, not a rewarded ad, and still shows nothing. After the
  // rewarded ad the run is skipped, shown, skipped, so showCount goes 2, 3, 3.
  ads.ShowIntersFeatureView();
  EXPECT_EQ(adNetwork.showCount, 3) << "every other one";
}

TEST_F(AdManager, ARewardedAdWatchedToTheEndPaysOnceAndOneClosedEarlyPaysNothing) {
  StartedInLobby();
  int rewards = 0;
  ads.ShowRewardVideoView([&rewards] { ++rewards; });
  WatchShownAd(false);
  EXPECT_EQ(rewards, 0);
  // Both callbacks add to the same counter. One left over from the ad that was closed early would
  // run here as well and make it 2 instead of 1.
  ads.ShowRewardVideoView([&rewards] { ++rewards; });
  WatchShownAd(true);
  EXPECT_EQ(rewards, 1);
  Frames(5);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(successEvents, 3) << "the start-up preload and one after each show";
}

TEST_F(AdManager, WithNoRewardedAdReadyTheWaitEndsInASuccessOrAFailureAtFourSeconds) {
  adNetwork.SetFill(AdFormat::Rewarded, Fill::Never);
  StartedInLobby();
  int rewards = 0;
  ads.ShowRewardVideoView([&rewards] { ++rewards; });
  EXPECT_TRUE(ui.IsPanelShow<AdMobLoadingPanel>()) << "the waiting panel answers the tap";
  Seconds(1);
  EXPECT_GT(Loads(AdFormat::Rewarded), 30) << "failed loads are retried at once while waiting";
  // Filling starts about 1 s into the 4 s wait. The next load succeeds, its success event ends the
  // wait, and the panel asks for the ad with the caller's callback.
  adNetwork.SetFill(AdFormat::Rewarded, Fill::Always);
  Frames(2);
  EXPECT_EQ(successEvents, 1);
  EXPECT_FALSE(ads.waitRoutine) << "the wait stopped";
  ASSERT_NE(adNetwork.ShownAd(), nullptr) << "the panel asked for the ad";
  WatchShownAd(true);
  EXPECT_EQ(rewards, 1) << "the caller's callback, through the panel";
  Frames(2);
  EXPECT_FALSE(ui.IsPanelShow<AdMobLoadingPanel>()) << "closed with the ad";
  // 5 s is longer than the 4 s wait, so a wait that had not really stopped would raise its failure
  // event in this time.
  Seconds(5);
  EXPECT_EQ(failedEvents, 0);
  EXPECT_EQ(adNetwork.showCount, 1) << "the preload after the show did not show a second ad";
}

TEST_F(AdManager, TheRewardedWaitFailsAfterFourRealSecondsEvenAtTimeScaleZeroAndRestartsOnASecondRequest) {
  adNetwork.SetFill(AdFormat::Rewarded, Fill::Never);
  StartedInLobby();
  Platform::Time::SetTimeScale(0);
  ads.ShowRewardVideoView([] {});
  Seconds(2);
  ads.ShowRewardVideoView([] {});
  // This is 2 + 3.9 = 5.9 s after the first request but 3.9 s after the second, so a wait still
  // counting from the first would have failed already. Another 0.2 s makes 4.1 s and brings the
  // one failure.
  Seconds(3.9);
  EXPECT_EQ(failedEvents, 0) << "the second request restarted the wait";
  Seconds(0.2);
  EXPECT_EQ(failedEvents, 1);
  EXPECT_TRUE(ads.isLoadFailed);
  const int loads = Loads(AdFormat::Rewarded);
  Seconds(2);
  EXPECT_EQ(Loads(AdFormat::Rewarded), loads) << "no retry once the wait ran out";
  AdMobLoadingPanel* panel = nullptr;
  ui.GetPanel<AdMobLoadingPanel>([&panel](AdMobLoadingPanel* p) { panel = p; });
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->tipsText->text(), AdMobLoadingPanel::kNoVideoText);
  ASSERT_TRUE(panel->confirmBtn);
  EXPECT_TRUE(panel->confirmBtn->gameObject()->activeInHierarchy());
  panel->ClickBtn("confirmBtn");
  Frames(1);
  EXPECT_FALSE(ui.IsPanelShow<AdMobLoadingPanel>());
  Platform::Time::SetTimeScale(1);
}

TEST_F(AdManager, AReturnAfterFiveSecondsAwayShowsAnAppOpenAdAndAfterFourDoesNot) {
  StartedInLobby();
  adNetwork.SetFill(AdFormat::AppOpen, Fill::Always);
  ads.ShowOpeningView();  // finds none after the start-up failures: loads one
  Frames(2);
  ASSERT_TRUE(ads.nextOpeningView);
  // An app-open ad is ready before both absences, so their length alone decides: 4 s is too short
  // and 5 s is enough.
  Background(4);
  EXPECT_EQ(adNetwork.ShownAd(), nullptr);
  EXPECT_TRUE(log.Contains("App is going to the background"));
  EXPECT_TRUE(log.Contains("Game data is saved."));
  Background(5);
  ASSERT_NE(adNetwork.ShownAd(), nullptr);
  EXPECT_EQ(adNetwork.ShownAd()->format(), AdFormat::AppOpen);
  EXPECT_TRUE(ads.openAdFlag);
  EXPECT_FALSE(BannerShown()) << "hidden while the app-open ad shows";
  WatchShownAd(true);
  Seconds(0.2);
  EXPECT_FALSE(ads.openAdFlag);
  EXPECT_TRUE(BannerShown()) << "back when it closes";
  // The next return only clears the flag the app-open ad left.
  Frames(2);
  ASSERT_TRUE(ads.nextOpeningView);
  // Set by hand, because in this test showing an ad does not send the app to the background. 6 s
  // away is long enough and an ad is ready, so the flag is what holds it back, and the return uses
  // it up.
  ads.isinterstitialAdback = true;
  Background(6);
  EXPECT_EQ(adNetwork.ShownAd(), nullptr);
  EXPECT_FALSE(ads.isinterstitialAdback);
}

TEST_F(AdManager, ReturningFromAFullScreenAdNeverShowsAnAppOpenAd) {
  adNetwork.sendsAppToBackground = true;
  adNetwork.SetFill(AdFormat::Interstitial, Fill::Always);
  StartedInLobby();
  WatchShownAd(true);  // the entry interstitial
  adNetwork.SetFill(AdFormat::AppOpen, Fill::Always);
  ads.ShowOpeningView();
  Frames(2);
  ASSERT_TRUE(ads.nextOpeningView);
  ads.ShowRewardVideoView([] {});
  // 6 s is above the limit of 5 s and an app-open ad is loaded, so the manager has to recognise
  // this return as the end of the rewarded ad.
  Seconds(6);
  WatchShownAd(true);
  Seconds(0.5);
  EXPECT_EQ(adNetwork.ShownAd(), nullptr) << "a rewarded ad's absence";
  ads.ShowIntersFeatureView();  // after a rewarded ad: shows none
  ads.ShowIntersFeatureView();
  ASSERT_NE(adNetwork.ShownAd(), nullptr);
  Seconds(6);
  WatchShownAd(true);
  Seconds(0.5);
  EXPECT_EQ(adNetwork.ShownAd(), nullptr) << "an interstitial's absence";
  EXPECT_FALSE(ads.isinterstitialAdbackTest);

  // An app-open ad's own absence: its return only clears the flag.
  ASSERT_TRUE(ads.ShowOpeningView());
  Seconds(6);
  WatchShownAd(true);
  Seconds(0.5);
  EXPECT_EQ(adNetwork.ShownAd(), nullptr);
  EXPECT_FALSE(ads.isinterstitialAdback);
  EXPECT_FALSE(ads.openAdFlag);
}

TEST_F(AdManager, ANetworkThatAnswersTwiceOrFailsEveryShowLeavesNothingStuck) {
  adNetwork.reportsLoadsTwice = true;
  adNetwork.SetFill(AdFormat::Rewarded, Fill::Never);
  StartedInLobby();
  ads.ShowRewardVideoView([] {});
  Seconds(1);
  // With two retries per failure the loads would double each round: 1 + 2 + 4 + 8 + 16 + 32 + 64 =
  // 127 after seven rounds, far above 70. A single retry per failure stays below it for the whole
  // second.
  EXPECT_LT(Loads(AdFormat::Rewarded), 70) << "one retry per failure, not two";
  adNetwork.SetFill(AdFormat::Rewarded, Fill::Always);
  Frames(3);
  ASSERT_NE(adNetwork.ShownAd(), nullptr);
  int rewards = 0;
  adNetwork.CloseShownAd();
  Frames(2);
  ads.ShowRewardVideoView([&rewards] { ++rewards; });
  WatchShownAd(true);
  EXPECT_EQ(rewards, 1);

  adNetwork.failsToShow = true;
  adNetwork.SetFill(AdFormat::AppOpen, Fill::Always);
  ads.ShowOpeningView();
  Frames(2);
  // The request above finds no ad and loads one; this one finds it and returns true, although the
  // show fails afterwards.
  ASSERT_TRUE(ads.ShowOpeningView());
  EXPECT_TRUE(ads.openAdFlag);
  Frames(2);
  EXPECT_FALSE(ads.openAdFlag) << "a failed open does not keep the flag";
  EXPECT_TRUE(BannerShown());
  EXPECT_TRUE(log.Contains("openAd ad failed to open full screen content with error : The ad could not be shown."));
  Frames(2);
  ads.ShowRewardVideoView([&rewards] { ++rewards; });
  Frames(2);
  // A show that failed did not take the app away, so no return will come to clear these flags; the
  // failure itself has to reset them.
  EXPECT_FALSE(ads.isinterstitialAdback);
  EXPECT_FALSE(ads.isinterstitialAdbackTest) << "no background notification is left to swallow";
  EXPECT_EQ(rewards, 1);
}

}  // namespace
