#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Platform/Ads/AdTypes.h"
#include "Platform/Ads/AppOpenAd.h"
#include "Platform/Ads/BannerView.h"
#include "Platform/Ads/InterstitialAd.h"
#include "Platform/Ads/RewardedAd.h"
#include "Platform/Core/Routine.h"
#include "Scripts/Framework/Singleton/SingletonAutoMono.h"
#include "Scripts/Game/Ads/E_AdMobType.h"

// The game's one ad manager: the consent step before any ad, the SDK's start-up, one ad of each
// kind kept loaded, the banner at the bottom by the scene rules, the interstitial, rewarded and
// app-open ads, and what happens when the app goes to the background and comes back (the
// record is saved; a long absence shows an app-open ad).
// Every SDK result comes back on the main thread on a later frame; each is taken once, and one
// that arrives after this manager is gone does nothing.
class GoogleAdMobManager : public SingletonAutoMono<GoogleAdMobManager> {
 public:
  using RewardCallback = std::function<void(const Platform::Ads::Reward&)>;

  void Init(std::function<void()> cb = nullptr);
  void ShowBannerView(bool isCollapsible = true);
  void HideBannerView();
  void ShowBanner();
  void ShowIntersFeatureView();
  // `cb` runs once, when the player has earned the reward. With no ad ready the ad loading
  // panel opens and is handed `cb`, so the tap is always answered.
  void ShowRewardVideoView(RewardCallback cb);
  void ShowRewardVideoView(std::function<void()> cb);
  // False only when it wanted to show an app-open ad and none was loaded.
  bool ShowOpeningView();
  static int64_t GetTimestamp();

  void OnApplicationPause(bool pause) override;

  // Ad unit identifiers, settings of the build.
  std::string bannerId;
  std::string intersFeatureId;
  std::string intersFeaturEnterId;
  std::string rewardVideoId;
  std::string openingId;
  // The banner view that exists now.
  std::shared_ptr<Platform::Ads::BannerView> curBannerView;
  // The full-screen ads shown last.
  std::shared_ptr<Platform::Ads::InterstitialAd> curIntersFeatureView;
  std::shared_ptr<Platform::Ads::RewardedAd> curRewardVideoView;
  std::shared_ptr<Platform::Ads::AppOpenAd> curOpeningView;
  // Loaded ads waiting to be shown.
  std::shared_ptr<Platform::Ads::InterstitialAd> nextIntersFeatureView;
  std::shared_ptr<Platform::Ads::RewardedAd> nextRewardVideoView;
  std::shared_ptr<Platform::Ads::AppOpenAd> nextOpeningView;
  bool isInit = false;
  // Unix seconds (UTC) of the last move to the background, or of a return from a full-screen ad.
  int64_t backgroundtime = 0;
  // A move to the background was recorded and its return is not handled yet.
  bool isbackin = false;
  // A full-screen ad opened its content and the matching return is not consumed yet.
  bool isinterstitialAdback = false;
  // The next background/foreground notification is ignored once (the one a shown ad causes).
  bool isinterstitialAdbackTest = false;
  // The SDK has finished initialising; nothing is loaded or shown before.
  bool adIsCompeleted = false;
  // An app-open ad is on screen.
  bool openAdFlag = false;
  // The current banner view has loaded an ad.
  bool isLoadCompleteBannerView = false;
  // A banner load, or its retry timer, is under way.
  bool isReloadBannerView = false;
  // The next interstitial request is the entry request.
  bool isEnter = false;
  // Consecutive failed loads per kind; no entry, no failure recorded.
  std::map<E_AdMobType, int> adMobLoadCount;
  std::function<void()> completeAction;
  // The next ordinary interstitial request that finds an ad ready shows nothing.
  bool isLastShowInter = false;
  // Seconds to wait for a rewarded ad that is not loaded yet.
  float rewardLoadTime = 4;
  Platform::RoutineHandle waitRoutine;
  // That wait has run out.
  bool isLoadFailed = false;

 private:
  void OnConsentInfoUpdated(const Platform::Ads::OptionalError& consentError);
  void InitAdmob();
  void OnAdsInitialized();
  void LoadBannerView(bool isCollapsible);
  void ListenBannerEvents(bool isCollapsible);
  void OnBannerLoaded();
  void OnBannerLoadFailed(bool isCollapsible, const Platform::Ads::AdError& error);
  void DestroyBanner();
  Platform::Routine DelayShowBanner();
  void LoadIntersFeatureView();
  void LoadRewardVideoView(int retry);
  void LoadOpeningView();
  // Paid, impression, clicked and opened, the same for the three kinds but for `who` in the log.
  void ListenCommonEvents(Platform::Ads::FullScreenAd& ad, const std::string& who);
  void ListenInterstitialEvents(Platform::Ads::InterstitialAd& ad);
  void ListenRewardedEvents(Platform::Ads::RewardedAd& ad);
  void ListenOpeningEvents(Platform::Ads::AppOpenAd& ad);
  void StopWaitRoutine();
  Platform::Routine WaitRewardAdMobLoading(float time);
  void ReturnCheck();
  // Counts a failed interstitial or app-open load; true when the episode goes on (retry now).
  bool CountFailedLoad(E_AdMobType kind);
  // This manager, for callbacks that may outlive it.
  Platform::WeakRef<GoogleAdMobManager> Self() { return Platform::WeakRef<GoogleAdMobManager>(this); }
};
