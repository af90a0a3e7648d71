/*
 * Carries start-up from Init through OnConsentInfoUpdated and InitAdmob to OnAdsInitialized, which
 * sets adIsCompeleted; before that a show request has no visible effect. Interstitial, rewarded
 * and app-open ads move from a next slot to a cur slot when shown, and a new load then refills the
 * next slot. The banner has a single view, steered by isLoadCompleteBannerView and
 * isReloadBannerView, and ShowBanner decides whether it is visible. Showing a full-screen ad
 * leaves flags behind that OnApplicationPause and ReturnCheck use to tell an ad's own interruption
 * from a real absence.
 */
#include "Scripts/Game/Ads/GoogleAdMobManager.h"

#include <memory>
#include <utility>

#include "Platform/Ads/ConsentForm.h"
#include "Platform/Ads/ConsentInformation.h"
#include "Platform/Ads/MobileAds.h"
#include "Platform/Analytics/CrashReporter.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/BuildSettings.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "Scripts/Framework/Mono/MonoMgr.h"
#include "Scripts/Framework/Timer/TimerMgr.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Analytics/FirebaseAnalyticsManager.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Scene/WatermelonSceneMgr.h"
#include "Scripts/Game/UI/AdMobLoadingPanel.h"
#include "Scripts/Game/UI/ConsentPanel.h"
#include "Scripts/Game/UI/LoadingPanel.h"

using Platform::Log;
namespace Ads = Platform::Ads;

namespace {

// Banner load retries wait this long, in game time.
constexpr int kBannerRetryMs = 1500;
// The return check runs this long after the app is back, in real time.
constexpr int kReturnCheckMs = 100;
// An absence at least this long, not spent in a full-screen ad, shows an app-open ad.
constexpr int64_t kAbsenceSeconds = 5;

// A callback that runs at most once however often the SDK calls it.
template <class... Args>
std::function<void(Args...)> Once(std::function<void(Args...)> callBack) {
  // The flag is shared because a std::function can be copied: all copies of the wrapper see the
  // same spent state. It is set before callBack runs, so a call made from inside callBack is
  // dropped too.
  auto spent = std::make_shared<bool>(false);
  return [spent, callBack = std::move(callBack)](Args... args) {
    if (std::exchange(*spent, true)) return;
    callBack(std::forward<Args>(args)...);
  };
}

std::string PaidText(const std::string& who, const Ads::AdValue& value) {
  return who + " paid " + std::to_string(value.value) + " " + value.currencyCode + ".";
}

bool LoadingPanelShows() { return UIMgr::Instance()->IsPanelShow<LoadingPanel>(); }

}  // namespace

// --- consent and start-up

void GoogleAdMobManager::Init(std::function<void()> cb) {
  if (isInit) {
    // A repeated call runs its callback at once and starts nothing, even if the first call is
    // still waiting for consent.
    if (cb) cb();
    return;
  }
  bannerId = Platform::BuildSettings::Get("bannerId");
  intersFeatureId = Platform::BuildSettings::Get("intersFeatureId");
  intersFeaturEnterId = Platform::BuildSettings::Get("intersFeaturEnterId");
  rewardVideoId = Platform::BuildSettings::Get("rewardVideoId");
  openingId = Platform::BuildSettings::Get("openingId");
  completeAction = std::move(cb);
  isInit = true;
  adIsCompeleted = false;
  isLoadCompleteBannerView = false;
  isReloadBannerView = false;
  // The ad callbacks change this manager's fields without a lock, so they have to arrive on the
  // main thread.
  Ads::MobileAds::RaiseAdEventsOnMainThread(true);
  // The consent form is one of the game's panels.
  Ads::ConsentForm::SetPresenter(ConsentPanel::Present, ConsentPanel::Close);
  Ads::ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  Ads::ConsentInformation::Update(request, [self = Self()](Ads::OptionalError error) {
    if (self) self->OnConsentInfoUpdated(error);
  });
}

void GoogleAdMobManager::OnConsentInfoUpdated(const Ads::OptionalError& consentError) {
  // An error, here or from the form below, is logged and start-up goes on. Only a consent step
  // that ends without error and still does not allow ad requests quits the game, and then
  // completeAction is not run.
  if (consentError) {
    Log::Error(consentError->ToString());
    InitAdmob();
    return;
  }
  Ads::ConsentForm::LoadAndShowConsentFormIfRequired([self = Self()](Ads::OptionalError formError) {
    if (!self) return;
    if (formError) {
      Log::Error(formError->ToString());
      self->InitAdmob();
      return;
    }
    if (Ads::ConsentInformation::CanRequestAds()) {
      Log::Info("Request Success");
      self->InitAdmob();
    } else {
      Log::Info("Request Failed");
      Platform::Application::Quit();
    }
  });
}

void GoogleAdMobManager::InitAdmob() {
  FirebaseAnalyticsManager::Instance()->SetUserConsent();
  adMobLoadCount.clear();
  isbackin = false;
  // Has to be set before the first interstitial load, because LoadIntersFeatureView picks the
  // entry ad unit by this flag.
  isEnter = true;
  Ads::MobileAds::Initialize(Once(std::function<void()>([self = Self()] {
    if (self) self->OnAdsInitialized();
  })));
  // Runs without waiting for OnAdsInitialized. A show request made from completeAction while
  // adIsCompeleted is still false is ignored, not queued.
  if (completeAction) completeAction();
}

void GoogleAdMobManager::OnAdsInitialized() {
  adIsCompeleted = true;
  openAdFlag = false;
  LoadOpeningView();
  // Marks the load as under way before it starts; otherwise a ShowBannerView call arriving
  // meanwhile would destroy this view and begin a second load.
  isReloadBannerView = true;
  LoadBannerView(true);
  LoadIntersFeatureView();
  // 0 marks a load made in advance: if it fails it is not repeated, and the next
  // ShowRewardVideoView starts a new one.
  LoadRewardVideoView(0);
}

// --- the banner

void GoogleAdMobManager::ShowBannerView(bool isCollapsible) {
  if (!adIsCompeleted) return;
  // With a loaded banner the isCollapsible argument has no effect; the existing view is shown or
  // hidden as it is.
  if (isLoadCompleteBannerView) {
    Log::Info("-----------------Banner Complete Show-------------------");
    ShowBanner();
    return;
  }
  // A load or its retry timer is pending. The request can be dropped because OnBannerLoaded shows
  // the banner itself.
  if (isReloadBannerView) return;
  Log::Info("-----------------Banner Not Reload, LoadBanner-------------------");
  isReloadBannerView = true;
  if (curBannerView) curBannerView->Destroy();
  curBannerView = nullptr;
  LoadBannerView(isCollapsible);
}

void GoogleAdMobManager::LoadBannerView(bool isCollapsible) {
  Log::Info("-----------------LoadBannerView-------------------");
  const Ads::AdSize size =
      Ads::MobileAds::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(Ads::MobileAds::FullWidthDp());
  // A retry replaces the view; the old one must not linger on screen.
  if (curBannerView) curBannerView->Destroy();
  curBannerView = Ads::BannerView::Create(bannerId, size, Ads::AdPosition::Bottom);
  // The handlers are attached before LoadAd so that no result can come in unheard. Setting
  // isReloadBannerView is the caller's part; this method leaves both banner flags alone.
  ListenBannerEvents(isCollapsible);
  Ads::AdRequest request;
  if (isCollapsible) request.extras["collapsible"] = "bottom";
  curBannerView->LoadAd(request);
}

void GoogleAdMobManager::ListenBannerEvents(bool isCollapsible) {
  // An exception while attaching handlers is reported and goes no further, so LoadBannerView still
  // reaches LoadAd.
  try {
    Ads::BannerView& view = *curBannerView;
    view.OnBannerAdLoaded = [self = Self()] {
      if (self) self->OnBannerLoaded();
    };
    // isCollapsible is captured so that a retry asks for the same sort of banner as the load that
    // failed.
    view.OnBannerAdLoadFailed = [self = Self(), isCollapsible](const Ads::AdError& error) {
      if (self) self->OnBannerLoadFailed(isCollapsible, error);
    };
    view.events.OnAdPaid = [](Ads::AdValue value) { Log::Info(PaidText("Banner view", value)); };
    view.events.OnAdImpressionRecorded = [] { Log::Info("Banner view recorded an impression."); };
    view.events.OnAdClicked = [] { Log::Info("Banner view was clicked."); };
    view.events.OnAdFullScreenContentOpened = [] { Log::Info("Banner view full screen content opened."); };
    view.events.OnAdFullScreenContentClosed = [] { Log::Info("Banner view full screen content closed."); };
  } catch (...) {
    Platform::CrashReporter::Log("ListenBannerEvents");
  }
}

void GoogleAdMobManager::OnBannerLoaded() {
  isLoadCompleteBannerView = true;
  isReloadBannerView = false;
  if (curBannerView) {
    // A collapsible banner is not kept in the Game scene. DestroyBanner clears both flags, so on
    // the next frame ShowBannerView(false) passes its two early returns and loads a plain banner
    // instead.
    if (curBannerView->IsCollapsible() && WatermelonSceneMgr::Instance()->CurScene() == E_WatermelonScene::Game) {
      DestroyBanner();
      MonoMgr::Instance()->StartCoroutine(DelayShowBanner());
    } else {
      ShowBanner();
    }
  }
  // Ends the run of failures. The entry now exists with 0, so a later failure takes the last
  // branch of OnBannerLoadFailed rather than the one for a missing entry.
  adMobLoadCount[E_AdMobType::Banner] = 0;
  // Checked again because DestroyBanner above may have cleared the view.
  if (curBannerView) {
    Log::Info(curBannerView->IsCollapsible() ? "-----------------Banner is collapsible."
                                             : "-----------------Banner is not collapsible.");
  }
}

void GoogleAdMobManager::OnBannerLoadFailed(bool isCollapsible, const Ads::AdError& error) {
  // Stays true while the retry timer runs, which makes ShowBannerView and HideBannerView leave the
  // pending retry alone.
  isReloadBannerView = true;
  const auto entry = adMobLoadCount.find(E_AdMobType::Banner);
  // First failure since InitAdmob cleared the map. The entry is created as 1 only when the timer
  // fires, so the count stands for retries started, not for failures seen.
  if (entry == adMobLoadCount.end()) {
    TimerMgr::Instance()->CreateTimer(false, kBannerRetryMs, [self = Self(), isCollapsible] {
      // A banner that has loaded in the meantime makes this retry needless.
      if (!self || self->isLoadCompleteBannerView) return;
      self->adMobLoadCount[E_AdMobType::Banner] = 1;
      // The load goes straight to LoadBannerView; ShowBannerView would return early because
      // isReloadBannerView is still true.
      self->LoadBannerView(isCollapsible);
    });
  } else if (entry->second > 20) {
    Log::Error("-----------------Banner view failed to load error 20 count : " + error.ToString());
    entry->second = 0;
    if (curBannerView) curBannerView->Destroy();
    curBannerView = nullptr;
    // Giving up clears the flag, so the next ShowBannerView can start over with the count at 0.
    isReloadBannerView = false;
  } else {
    // Taken before the timer raises the counter, so the logged number is the count of retries made
    // before this one.
    const int count = entry->second;
    TimerMgr::Instance()->CreateTimer(false, kBannerRetryMs, [self = Self(), isCollapsible, count] {
      if (!self || self->isLoadCompleteBannerView) return;
      self->adMobLoadCount[E_AdMobType::Banner] += 1;
      Log::Error("-----------------Banner view reload: " + std::to_string(count));
      self->LoadBannerView(isCollapsible);
    });
  }
  Log::Error("-----------------Banner view failed to load an ad with error : " + error.ToString());
}

void GoogleAdMobManager::ShowBanner() {
  if (!curBannerView) return;
  // The rules are evaluated only when this method is called. When one of these conditions changes,
  // ShowBanner has to be called again, as the app-open handlers do after clearing openAdFlag.
  const bool hidden =
      LoadingPanelShows() || openAdFlag ||
      (curBannerView->IsCollapsible() && WatermelonSceneMgr::Instance()->CurScene() == E_WatermelonScene::Game);
  if (hidden) {
    curBannerView->Hide();
  } else {
    curBannerView->Show();
  }
}

void GoogleAdMobManager::HideBannerView() {
  Log::Info("-----------------Hide Banner View");
  // Removes the view instead of only hiding it, so the next ShowBannerView loads a new banner.
  // During a load or a pending retry nothing is removed.
  if (!isReloadBannerView) DestroyBanner();
}

void GoogleAdMobManager::DestroyBanner() {
  if (curBannerView) {
    curBannerView->Hide();
    curBannerView->Destroy();
  }
  curBannerView = nullptr;
  // Both flags describe the view just dropped. If either stayed true, ShowBannerView would return
  // without loading a replacement.
  isLoadCompleteBannerView = false;
  isReloadBannerView = false;
}

Platform::Routine GoogleAdMobManager::DelayShowBanner() {
  co_await Platform::NextFrame();
  // The manager lives for the whole run; the routine's host may outlive a test's manager.
  if (GoogleAdMobManager* self = instance.Get()) self->ShowBannerView(false);
}

// --- the interstitial

bool GoogleAdMobManager::CountFailedLoad(E_AdMobType kind) {
  // Failures in a row find no entry or 0, then 1, 2 and 3, and each allows a retry. The fifth
  // finds 4, resets the count and returns false, so one episode is at most five loads.
  const auto entry = adMobLoadCount.find(kind);
  if (entry != adMobLoadCount.end() && entry->second > 3) {
    entry->second = 0;
    return false;
  }
  adMobLoadCount[kind] += 1;
  return true;
}

void GoogleAdMobManager::LoadIntersFeatureView() {
  // The entry unit is used until the first ShowIntersFeatureView after start-up clears isEnter;
  // loads started later use the ordinary unit.
  const std::string& unit = isEnter ? intersFeaturEnterId : intersFeatureId;
  Ads::InterstitialAd::Load(unit, Ads::AdRequest{},
                            Once(Ads::LoadCallback<Ads::InterstitialAd>(
                                [self = Self()](std::shared_ptr<Ads::InterstitialAd> ad, Ads::OptionalError error) {
                                  if (!self) return;
                                  if (error || !ad) {
                                    const bool retry = self->CountFailedLoad(E_AdMobType::InterFeature);
                                    if (!retry) self->nextIntersFeatureView = nullptr;
                                    Log::Error("interstitial ad failed to load an ad with error : " +
                                               (error ? error->ToString() : std::string("no ad")));
                                    // The retry follows at once, with no timer; CountFailedLoad
                                    // alone bounds the chain. After it gives up, the next load
                                    // waits for ShowIntersFeatureView.
                                    if (retry) self->LoadIntersFeatureView();
                                    return;
                                  }
                                  // The handlers must be in place before the ad is stored, since a
                                  // stored ad can be shown by the next request.
                                  self->ListenInterstitialEvents(*ad);
                                  self->nextIntersFeatureView = ad;
                                  Log::Info("插页加载完成时间：" + Platform::Clock::TimeOfDay());
                                  self->adMobLoadCount[E_AdMobType::InterFeature] = 0;
                                  if (!ad->CanShowAd()) Log::Error("Interstitial ad is not ready yet.");
                                })));
}

void GoogleAdMobManager::ShowIntersFeatureView() {
  if (!adIsCompeleted) return;
  bool shown = true;
  if (isEnter) {
    shown = false;
    // The entry ad is shown only while the loading panel is up. If the panel has already gone, a
    // loaded entry ad is dropped below and an ordinary one is loaded in its place.
    if (LoadingPanelShows()) {
      curIntersFeatureView = nextIntersFeatureView;
      if (curIntersFeatureView) {
        curIntersFeatureView->Show();
        shown = true;
      }
    }
    // Cleared before the load at the end of the method, which would otherwise ask for the entry
    // unit again.
    isEnter = false;
  } else {
    if (curIntersFeatureView) curIntersFeatureView->Destroy();
    curIntersFeatureView = nullptr;
    // With no ad ready the request only starts a load. It returns before isLastShowInter is
    // touched, so it does not use up a turn.
    if (!nextIntersFeatureView) {
      LoadIntersFeatureView();
      return;
    }
    // Ordinary requests that find an ad alternate: the first shows, the second is skipped, the
    // third shows. A skipped request keeps its ad for the next one. A rewarded ad also sets the
    // flag, so the ordinary request after it is skipped.
    if (isLastShowInter) {
      isLastShowInter = false;
      return;
    }
    isLastShowInter = true;
    curIntersFeatureView = nextIntersFeatureView;
    curIntersFeatureView->Show();
  }
  // Only a shown ad sends the app to the background; an entry request that showed nothing must
  // not swallow the player's next real absence (and its save).
  if (shown) isinterstitialAdbackTest = true;
  // The shown ad stays alive through curIntersFeatureView; emptying this slot prevents the same ad
  // from being shown twice.
  nextIntersFeatureView = nullptr;
  LoadIntersFeatureView();
}

void GoogleAdMobManager::ListenCommonEvents(Ads::FullScreenAd& ad, const std::string& who) {
  Ads::AdEvents& events = ad.events;
  // The handlers copy `who`, since they run long after the caller's string is gone.
  events.OnAdPaid = [who](Ads::AdValue value) { Log::Info(PaidText(who, value)); };
  events.OnAdImpressionRecorded = [who] { Log::Info(who + " recorded an impression."); };
  events.OnAdClicked = [who] { Log::Info(who + " was clicked."); };
  events.OnAdFullScreenContentOpened = [self = Self(), who] {
    if (self) self->isinterstitialAdback = true;
    Log::Info(who + " full screen content opened.");
  };
}

void GoogleAdMobManager::ListenInterstitialEvents(Ads::InterstitialAd& ad) {
  ListenCommonEvents(ad, "Interstitial ad");
  Ads::AdEvents& events = ad.events;
  // The close handler differs by kind and is therefore not set in ListenCommonEvents: here it
  // clears isinterstitialAdback, while the app-open one leaves that to ReturnCheck.
  events.OnAdFullScreenContentClosed = [self = Self()] {
    if (self) self->isinterstitialAdback = false;
    Log::Info("Interstitial ad full screen content closed.");
  };
  ad.OnAdFullScreenContentFailed = [self = Self()](const Ads::AdError& error) {
    // No background notification follows a failed open: nothing is left to swallow.
    if (self) self->isinterstitialAdback = self->isinterstitialAdbackTest = false;
    Log::Error("Interstitial ad failed to open full screen content with error : " + error.ToString());
  };
}

// --- the rewarded ad

void GoogleAdMobManager::LoadRewardVideoView(int retry) {
  Ads::RewardedAd::Load(rewardVideoId, Ads::AdRequest{},
                        Once(Ads::LoadCallback<Ads::RewardedAd>(
                            [self = Self(), retry](std::shared_ptr<Ads::RewardedAd> ad, Ads::OptionalError error) {
                              if (!self) return;
                              if (error || !ad) {
                                // 0 gives up on the first failure. -1 belongs to a player waiting
                                // at the panel: it loads again after each failure until
                                // WaitRewardAdMobLoading sets isLoadFailed.
                                const bool giveUp = retry != -1 || self->isLoadFailed;
                                if (giveUp) self->nextRewardVideoView = nullptr;
                                Log::Error("Rewarded ad failed to load an ad with error : " +
                                           (error ? error->ToString() : std::string("no ad")));
                                if (!giveUp) self->LoadRewardVideoView(-1);
                                return;
                              }
                              self->ListenRewardedEvents(*ad);
                              // Stopped before the success event, so the same wait cannot report a
                              // failure afterwards.
                              self->StopWaitRoutine();
                              self->nextRewardVideoView = ad;
                              // Raised after the ad is stored, so a listener that calls
                              // ShowRewardVideoView at once finds it ready.
                              EventCenter::Instance()->EventTrigger(E_EventType::E_AdMonLoadSuccess);
                            })));
}

void GoogleAdMobManager::ShowRewardVideoView(std::function<void()> cb) {
  // The wrapper is never empty, even for an empty cb, so cb has to be tested inside it.
  ShowRewardVideoView(RewardCallback([cb = std::move(cb)](const Ads::Reward&) {
    if (cb) cb();
  }));
}

void GoogleAdMobManager::ShowRewardVideoView(RewardCallback cb) {
  if (!adIsCompeleted) return;
  if (curRewardVideoView) curRewardVideoView->Destroy();
  curRewardVideoView = nullptr;
  if (nextRewardVideoView) {
    // Makes the next ordinary interstitial request that finds an ad show nothing.
    isLastShowInter = true;
    curRewardVideoView = nextRewardVideoView;
    curRewardVideoView->Show(Once(std::function<void(Ads::Reward)>([cb = std::move(cb)](Ads::Reward reward) {
      if (cb) cb(reward);
    })));
    // Set here as well as by the opened event, so the return is recognised even before that event
    // arrives. A failed open clears both flags.
    isinterstitialAdback = true;
    isinterstitialAdbackTest = true;
    nextRewardVideoView = nullptr;
    LoadRewardVideoView(0);
    return;
  }
  // An earlier wait left running would end during the new one, set isLoadFailed and report failure
  // too early.
  StopWaitRoutine();
  // Must be reset before the load below, or its first failure would end the retries.
  isLoadFailed = false;
  waitRoutine = StartCoroutine(WaitRewardAdMobLoading(rewardLoadTime));
  // The waiting panel answers the tap: it shows the ad once loaded, or says there is none.
  UIMgr::Instance()->ShowPanel<AdMobLoadingPanel>(
      E_UILayer::System, [cb = std::move(cb)](AdMobLoadingPanel* panel) { panel->Init(cb); }, true);
  LoadRewardVideoView(-1);
}

void GoogleAdMobManager::StopWaitRoutine() {
  if (waitRoutine) StopCoroutine(waitRoutine);
  waitRoutine = {};
}

Platform::Routine GoogleAdMobManager::WaitRewardAdMobLoading(float time) {
  // Real time: the fail panel asks while the game's time scale is 0.
  co_await Platform::WaitForSecondsRealtime(time);
  // This routine is about to end. Clearing the handle before the event keeps a listener that asks
  // for an ad again from stopping the routine it is called from.
  waitRoutine = {};
  // Ends the chain of -1 loads: the next failure sees the flag and does not load again.
  isLoadFailed = true;
  EventCenter::Instance()->EventTrigger(E_EventType::E_AdMonLoadFailed);
  nextRewardVideoView = nullptr;
}

void GoogleAdMobManager::ListenRewardedEvents(Ads::RewardedAd& ad) {
  ListenCommonEvents(ad, "RewardedAd ad");
  Ads::AdEvents& events = ad.events;
  events.OnAdFullScreenContentClosed = [self = Self()] {
    if (self) self->isinterstitialAdback = false;
    Log::Info("RewardedAd ad full screen content closed.");
  };
  ad.OnAdFullScreenContentFailed = [self = Self()](const Ads::AdError& error) {
    if (self) self->isinterstitialAdback = self->isinterstitialAdbackTest = false;
    Log::Error("RewardedAd ad failed to open full screen content with error : " + error.ToString());
  };
}

// --- the app-open ad

void GoogleAdMobManager::LoadOpeningView() {
  Ads::AppOpenAd::Load(openingId, Ads::AdRequest{},
                       Once(Ads::LoadCallback<Ads::AppOpenAd>(
                           [self = Self()](std::shared_ptr<Ads::AppOpenAd> ad, Ads::OptionalError error) {
                             if (!self) return;
                             if (error || !ad) {
                               const bool retry = self->CountFailedLoad(E_AdMobType::Opening);
                               if (!retry) self->nextOpeningView = nullptr;
                               Log::Error("AppOpenAd ad failed to load an ad with error : " +
                                          (error ? error->ToString() : std::string("no ad")));
                               if (retry) self->LoadOpeningView();
                               return;
                             }
                             self->ListenOpeningEvents(*ad);
                             self->nextOpeningView = ad;
                             self->adMobLoadCount[E_AdMobType::Opening] = 0;
                           })));
}

bool GoogleAdMobManager::ShowOpeningView() {
  // True here means there was nothing to do: the SDK is not ready, or an app-open ad is already
  // up.
  if (!adIsCompeleted || openAdFlag) return true;
  if (curOpeningView) curOpeningView->Destroy();
  curOpeningView = nullptr;
  if (!nextOpeningView) {
    LoadOpeningView();
    return false;
  }
  curOpeningView = nextOpeningView;
  curOpeningView->Show();
  // Makes ShowBanner keep the banner hidden until the ad closes or fails to open.
  openAdFlag = true;
  nextOpeningView = nullptr;
  LoadOpeningView();
  return true;
}

void GoogleAdMobManager::ListenOpeningEvents(Ads::AppOpenAd& ad) {
  ListenCommonEvents(ad, "openAd ad");
  Ads::AdEvents& events = ad.events;
  events.OnAdFullScreenContentClosed = [self = Self()] {
    if (self) {
      // Cleared before ShowBanner, which would hide the banner while it is set.
      // isinterstitialAdback stays set for ReturnCheck, so if this ad sent the app to the
      // background, that return does not open another.
      self->openAdFlag = false;
      self->ShowBanner();
    }
    Log::Info("openAd ad full screen content closed.");
  };
  ad.OnAdFullScreenContentFailed = [self = Self()](const Ads::AdError& error) {
    // An ad that never opened must not keep the banner hidden and the next app-open ad away.
    if (self) {
      self->openAdFlag = false;
      self->ShowBanner();
    }
    Log::Error("openAd ad failed to open full screen content with error : " + error.ToString());
  };
}

// --- background and return

int64_t GoogleAdMobManager::GetTimestamp() { return Platform::Clock::UnixSeconds(); }

void GoogleAdMobManager::OnApplicationPause(bool pause) {
  // For a shown interstitial or rewarded ad this swallows the move to the background: nothing is
  // saved and isbackin stays false, so the matching return finds nothing to do.
  if (isinterstitialAdbackTest) {
    isinterstitialAdbackTest = false;
    return;
  }
  if (pause) {
    isbackin = true;
    backgroundtime = GetTimestamp();
    Log::Info("App is going to the background");
    GameDataMgr::Instance()->SaveAllData();
    return;
  }
  Log::Info("App is resuming from the background");
  // A resume without a recorded move to the background is ignored, so backgroundtime is compared
  // only after it was set.
  if (isbackin) {
    TimerMgr::Instance()->CreateTimer(true, kReturnCheckMs, [self = Self()] {
      if (self) self->ReturnCheck();
    });
  }
}

void GoogleAdMobManager::ReturnCheck() {
  // Read after the short delay, so an ad event that arrives just after the return still counts.
  const bool adBack = isinterstitialAdback;
  isbackin = false;
  if (!adBack) {
    // Left at 1000 and checked at 1004, the absence is 4 seconds and nothing happens; at 1005 it
    // is 5 and the app-open ad is requested.
    if (GetTimestamp() - backgroundtime < kAbsenceSeconds) return;
    if (curBannerView) curBannerView->Hide();
    ShowOpeningView();
    return;
  }
  // The return belonged to a full-screen ad. Consuming the flag lets the next absence be judged by
  // its length.
  isinterstitialAdback = false;
  backgroundtime = GetTimestamp();
}
