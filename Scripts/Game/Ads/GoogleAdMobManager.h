#pragma once
#include <functional>

#include "Scripts/Framework/Singleton/SingletonAutoMono.h"

// Consent, ad start-up, the banner and the full-screen ads. Its calls are in place; the ads
// themselves arrive with the ad network stand-in.
class GoogleAdMobManager : public SingletonAutoMono<GoogleAdMobManager> {
 public:
  void Init(std::function<void()> callBack = nullptr) { (void)callBack; }
  void ShowBannerView(bool collapsible) { bannerShown = true; bannerCollapsible = collapsible; }
  void HideBannerView() { bannerShown = false; }
  // True when an app-open ad was shown, is showing, or the SDK is not ready yet.
  bool ShowOpeningView() { return true; }
  void ShowIntersFeatureView() {}
  // Runs `callBack` once, on the main thread, when the player has earned the reward, and not at
  // all when no video is ready. No network yet, so no video is ever ready; the request is kept so
  // tests can stand in for an earned reward.
  void ShowRewardVideoView(std::function<void()> callBack) {
    ++rewardRequests;
    pendingReward = std::move(callBack);
  }

  // What the banner is doing now, for the runner's dump.
  bool bannerShown = false;
  bool bannerCollapsible = false;
  int rewardRequests = 0;
  std::function<void()> pendingReward;
};
