// The house ad network through its own screen: what a finger on its creatives fires, and in
// which order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Ads/BannerView.h"
#include "Platform/Ads/HouseAdNetwork.h"
#include "Platform/Ads/InterstitialAd.h"
#include "Platform/Ads/RewardedAd.h"
#include "Platform/Host/EngineSetup.h"
#include "UiTestSupport.h"

namespace {

using namespace Platform;
using namespace Platform::Ads;

// Runs the network inside the engine with real pointer input. Each ad's events are written into
// one list, so a test can compare what fired and in which order with a single check.
class HouseAds : public UiTest {
 protected:
  HouseAds() {
    Application::SetStreamingAssetsPath(FRUITSTACK_STREAMING_ASSETS);
    EngineSetup::InstallStandardSubsystems(engine, EngineSetup::Audio::Silent);
    // The engine takes over the network, and the fixture keeps a plain pointer to it. The cast is
    // correct because the object handed over is a HouseAdNetwork.
    network = static_cast<HouseAdNetwork*>(AdNetwork::Install(engine, std::make_unique<HouseAdNetwork>(7)));
    // With every format set to fill, no load comes back empty by chance.
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
      network->SetFill(format, AdNetwork::Fill::Always);
  }

  // Writes each event of `events` into `fired` by its name.
  void Record(AdEvents& events) {
    events.OnAdPaid = [this](AdValue) { fired.push_back("paid"); };
    events.OnAdImpressionRecorded = [this] { fired.push_back("impression"); };
    events.OnAdClicked = [this] { fired.push_back("clicked"); };
    events.OnAdFullScreenContentOpened = [this] { fired.push_back("opened"); };
    events.OnAdFullScreenContentClosed = [this] { fired.push_back("closed"); };
  }

  // A finger down and up on the middle of the house network's object `name`.
  void TapOn(const std::string& name) {
    GameObject* object = GameObject::Find(name);
    // A failed ASSERT leaves only this helper, so the calling test still goes on to its own
    // checks.
    ASSERT_TRUE(object && object->activeInHierarchy()) << name << " is not on screen";
    Vector3 corners[4];
    RectTransformOf(object)->GetWorldCorners(corners);
    // Corners 0 and 2 lie opposite each other, so half their sum is the middle. It is then turned
    // into screen coordinates by the network's own canvas, because pointer events are given in
    // those.
    const Vector2 at =
        GameObject::Find("HouseAds")->GetComponent<Canvas>()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    Input::QueuePointer(PointerEvent::Type::Down, at);
    Input::QueuePointer(PointerEvent::Type::Up, at);
    // Queued events are handled only as frames run, and what they fire may arrive a frame later.
    Frames(3);
  }

  std::shared_ptr<BannerView> LoadedBanner(bool collapsible) {
    auto view = BannerView::Create("banner-unit", AdNetwork::AnchoredAdaptiveBannerSize(360), AdPosition::Bottom);
    // Recorded before loading and showing, so the impression and the payment that showing brings
    // are caught.
    Record(view->events);
    AdRequest request;
    if (collapsible) request.extras["collapsible"] = "bottom";
    view->LoadAd(request);
    Seconds(1);
    EXPECT_TRUE(view->isLoaded());
    view->Show();
    Frames(3);
    return view;
  }

  template <class Ad>
  std::shared_ptr<Ad> Loaded() {
    // The load callback holds this local by reference, so it has to arrive within the two seconds
    // below, before the function returns.
    std::shared_ptr<Ad> loaded;
    Ad::Load("unit", AdRequest{}, [&loaded](std::shared_ptr<Ad> ad, OptionalError) { loaded = std::move(ad); });
    Seconds(2);
    EXPECT_TRUE(loaded);
    // Full-screen ads exist only once loaded, so their events are hooked up here, still ahead of
    // Show.
    if (loaded) Record(loaded->events);
    return loaded;
  }

  HouseAdNetwork* network = nullptr;
  std::vector<std::string> fired;
};

using Events = std::vector<std::string>;

TEST_F(HouseAds, ATapOnTheBannerClicksItAndItsCloseMarkOnlyFoldsItDown) {
  const auto view = LoadedBanner(true);
  ASSERT_TRUE(view->isExpanded()) << "a collapsible banner opens tall";
  EXPECT_EQ(fired, (Events{"impression", "paid"}));

  // The close mark belongs to the banner, which reports its own taps, so the mark must take the
  // tap without passing it on.
  TapOn("bannerCloseBtn");
  EXPECT_FALSE(view->isExpanded());
  EXPECT_EQ(fired, (Events{"impression", "paid"})) << "the close mark is no click";

  TapOn("Banner");
  EXPECT_EQ(fired, (Events{"impression", "paid", "clicked"})) << "no page opens: no opened or closed";
  EXPECT_TRUE(log.Contains("House ads: the banner was tapped; it would open the page of the classic box"));
  EXPECT_TRUE(view->isVisible());
  // The text after << is only evaluated when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(HouseAds, ATapOnTheOpenedCollapsibleBannerClicksIt) {
  const auto view = LoadedBanner(true);
  TapOn("Banner");
  EXPECT_EQ(fired, (Events{"impression", "paid", "clicked"}));
  EXPECT_TRUE(view->isExpanded()) << "a click does not fold it";
  view->Hide();
  Frames(2);
  // Hiding removes the object from the scene, so even a search by name no longer finds it.
  EXPECT_EQ(GameObject::Find("Banner"), nullptr) << "gone with the banner";
}

TEST_F(HouseAds, ATapOnAFullScreenAdClicksItAfterItsImpressionAndItsCloseButtonDoesNot) {
  const auto ad = Loaded<InterstitialAd>();
  ASSERT_TRUE(ad);
  ad->Show();
  TapOn("Creative");  // at once: the tap comes before its opened and impression arrive
  // The click is held back until the ad has reported itself as opened and seen, so a tap in the
  // very first frames cannot come first.
  EXPECT_EQ(fired, (Events{"opened", "impression", "paid", "clicked"}));
  EXPECT_TRUE(log.Contains("House ads: the full-screen ad was tapped; it would open the page of the classic box"));
  EXPECT_EQ(network->ShownAd(), ad.get()) << "the ad stays up";
  // The tenth of a second takes the clock just past the end of the countdown, after which the
  // close button is expected to work.
  Seconds(HouseAdNetwork::kInterstitialCountdown + 0.1);
  TapOn("closeBtn");
  EXPECT_EQ(fired, (Events{"opened", "impression", "paid", "clicked", "closed"}));
  EXPECT_EQ(network->ShownAd(), nullptr);
}

TEST_F(HouseAds, AClickNeverPaysARewardAndARewardedAdWatchedToTheEndPaysOnce) {
  int rewards = 0;
  const auto early = Loaded<RewardedAd>();
  ASSERT_TRUE(early);
  // The reward comes through the callback given to Show and not through the recorded events, so it
  // is counted apart.
  early->Show([&rewards](Reward) { ++rewards; });
  Frames(2);
  TapOn("Creative");
  TapOn("Creative");
  // A rewarded ad can be closed during its countdown, at the price of the reward.
  TapOn("closeBtn");
  EXPECT_EQ(fired, (Events{"opened", "impression", "paid", "clicked", "clicked", "closed"}));
  EXPECT_EQ(rewards, 0) << "closed before its countdown ran out, however often tapped";

  // Both ads write into the same list, so the first one's events are cleared.
  fired.clear();
  const auto watched = Loaded<RewardedAd>();
  ASSERT_TRUE(watched);
  watched->Show([&rewards, this](Reward) {
    ++rewards;
    // Put into the same list as the events, so that its place among them is checked too.
    fired.push_back("reward");
  });
  Frames(2);
  TapOn("Creative");
  Seconds(HouseAdNetwork::kRewardedCountdown + 0.1);
  TapOn("Creative");
  TapOn("closeBtn");
  // The second click came after the countdown had ended and still stands before the reward. So the
  // reward is paid on closing, just ahead of the closed event, and not at the moment the countdown
  // runs out.
  EXPECT_EQ(fired, (Events{"opened", "impression", "paid", "clicked", "clicked", "reward", "closed"}));
  EXPECT_EQ(rewards, 1);
}

}  // namespace
