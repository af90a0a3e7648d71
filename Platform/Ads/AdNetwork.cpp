/*
 * Queues ad and consent work on one list, pending_, and runs it from Deliver in the engine's late
 * step. A load asks Decide for an outcome, posts it with the backend's latency, and the posted
 * work makes or updates the ad and calls the game's handlers. A show records the ad in shown_,
 * which the close, click and destroy calls then act on. Consent moves from an update, through a
 * form or an answer given early, to consent_, which CanRequestAds reads. Queued work holds ads
 * weakly and checks them again when it runs.
 */
#include "Platform/Ads/AdNetwork.h"

#include <algorithm>
#include <cassert>

#include "Platform/Ads/AppOpenAd.h"
#include "Platform/Ads/InterstitialAd.h"
#include "Platform/Ads/NoAdNetwork.h"
#include "Platform/Ads/RewardedAd.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Time.h"
#include "Platform/Prefs/PlayerPrefs.h"

namespace Platform::Ads {
namespace {
// Does not own the network; Install sets it and the destructor clears it.
AdNetwork* current = nullptr;

// A 1080-pixel-wide phone at 3 pixels per dp is 360 dp wide; adaptive banners there are 50 to
// 90 dp tall, about a seventh of the width, and never under 50.
constexpr int kMinBannerHeightDp = 50;
constexpr int kMaxBannerHeightDp = 90;
}  // namespace

const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "inter";
    case AdFormat::Rewarded:
      return "reward";
    case AdFormat::AppOpen:
      return "open";
  }
  return "?";
}

AdNetwork* AdNetwork::Install(Engine& engine, std::unique_ptr<AdNetwork> network) {
  // The one in place stops delivering; it stays owned by the engine until the engine goes.
  if (current) current->pending_.clear();
  current = engine.AddSubsystem(std::move(network));
  return current;
}

// Null only when no network is in place and no engine exists to hold one, which is why the
// forwarding calls below test the result.
AdNetwork* AdNetwork::Current() {
  if (!current && Engine::Exists()) Install(Engine::Current(), std::make_unique<NoAdNetwork>());
  return current;
}

AdNetwork::AdNetwork() = default;

AdNetwork::~AdNetwork() {
  // A replaced network is destroyed after its successor took over, so it must not clear a pointer
  // that is no longer its own.
  if (current == this) current = nullptr;
}

void AdNetwork::Initialize(std::function<void()> onComplete) {
  Post(0, [this, onComplete = std::move(onComplete)] {
    initialized_ = true;
    if (onComplete) onComplete();
  });
}

AdSize AdNetwork::AnchoredAdaptiveBannerSize(int widthDp) {
  // Integer division: 360 dp gives 51, 320 gives 45 and is raised to 50, 800 gives 114 and is cut
  // to 90.
  const int height = std::clamp(widthDp / 7, kMinBannerHeightDp, kMaxBannerHeightDp);
  return {widthDp, height};
}

void AdNetwork::RunShownAdToEnd() {
  const std::shared_ptr<FullScreenAd> ad = shown_.lock();
  if (!ad) return;
  if (ad->format() == AdFormat::Rewarded) rewardEarned_ = true;
  OnShownAdRanToEnd();
}

void AdNetwork::CloseShownAd() {
  const std::shared_ptr<FullScreenAd> ad = shown_.lock();
  // Emptied before the hook runs, so the backend already sees no shown ad and a second close does
  // nothing; the local pointer keeps the ad alive meanwhile.
  shown_.reset();
  if (!ad) return;
  OnFullScreenGone();
  // Both are taken out now, so the next show cannot inherit this ad's reward.
  auto reward = std::exchange(rewardCallBack_, nullptr);
  const bool earned = std::exchange(rewardEarned_, false);
  std::weak_ptr<FullScreenAd> weak = ad;
  Post(0, [this, weak, reward = std::move(reward), earned] {
    // Comes before the check below, so the app returns to the foreground even if the ad was
    // destroyed after closing.
    SetAppInBackground(false);
    const std::shared_ptr<FullScreenAd> closed = weak.lock();
    if (!closed || closed->destroyed_) return;
    if (earned && reward) reward(Reward{"reward", 1});
    // The reward handler may have destroyed the ad, so the flag is read again.
    if (!closed->destroyed_ && closed->events.OnAdFullScreenContentClosed) closed->events.OnAdFullScreenContentClosed();
  });
}

void AdNetwork::ClickShownAd() {
  const std::shared_ptr<FullScreenAd> ad = shown_.lock();
  if (!ad) return;
  // Posted after the show's opened and impression, so delivered after them; it stands even if
  // the ad closes before it arrives, as the tap came while it showed, but not for an ad closed
  // so soon that it never opened.
  std::weak_ptr<FullScreenAd> weak = ad;
  Post(0, [weak] {
    const std::shared_ptr<FullScreenAd> clicked = weak.lock();
    if (clicked && clicked->opened_ && !clicked->destroyed_ && clicked->events.OnAdClicked)
      clicked->events.OnAdClicked();
  });
}

void AdNetwork::ClickBanner(BannerView& view) {
  if (!view.isVisible() || !view.loaded_) return;
  std::weak_ptr<BannerView> weak = view.shared_from_this();
  Post(0, [weak] {
    const std::shared_ptr<BannerView> banner = weak.lock();
    if (banner && !banner->destroyed_ && banner->events.OnAdClicked) banner->events.OnAdClicked();
  });
}

std::vector<std::shared_ptr<BannerView>> AdNetwork::Banners() const {
  std::vector<std::shared_ptr<BannerView>> alive;
  // A view joins banners_ at its first load, so one that has never been asked to load is not
  // listed.
  for (const auto& weak : banners_)
    if (auto view = weak.lock(); view && !view->destroyed_) alive.push_back(view);
  return alive;
}

AdValue AdNetwork::ImpressionValue(AdFormat format) const {
  // Micro-units of the currency: what a thousand impressions of each kind typically earn.
  constexpr int64_t kMicros[] = {150, 4200, 9600, 3100};
  // The table follows the order of AdFormat: Rewarded is 2 and picks 9600. A new format needs an
  // entry here and in fills_, or the index runs past the end.
  return {kMicros[static_cast<int>(format)], "EUR"};
}

void AdNetwork::Post(double delaySeconds, std::function<void()> work) {
  // The frame is stored beside the due time because a zero delay is due at once, and Deliver needs
  // the frame to hold the work back.
  pending_.push_back({Time::unscaledTime() + std::max(0.0, delaySeconds), Time::frameCount(), std::move(work)});
}

// The forced fill changes only the error. The backend is still asked and its latency kept, so a
// load set to Never fails after the same wait.
AdNetwork::Outcome AdNetwork::Decide(AdFormat format, const std::string& adUnitId) {
  Outcome outcome = DecideLoad(format, adUnitId);
  if (!obeysFill) return outcome;
  if (fill(format) == Fill::Always) outcome.error.reset();
  if (fill(format) == Fill::Never) outcome.error = AdError{"No fill."};
  return outcome;
}

void AdNetwork::LoadBanner(const std::shared_ptr<BannerView>& view, const AdRequest& request) {
  if (view->destroyed_) return;
  if (std::none_of(banners_.begin(), banners_.end(), [&](const auto& w) { return w.lock() == view; }))
    banners_.push_back(view);
  // After two quick loads the serial is 2, so the first result, carrying 1, is dropped whichever
  // arrives first.
  const int serial = ++view->loadSerial_;
  const auto extra = request.extras.find("collapsible");
  const bool collapsible = extra != request.extras.end() && extra->second == "bottom";
  const Outcome outcome = Decide(AdFormat::Banner, view->adUnitId());
  std::weak_ptr<BannerView> weak = view;
  Post(outcome.latencySeconds, [this, weak, serial, collapsible, error = outcome.error] {
    const std::shared_ptr<BannerView> banner = weak.lock();
    if (!banner || banner->destroyed_ || banner->loadSerial_ != serial) return;
    // A failed reload leaves loaded_ and the other flags alone, so a banner loaded earlier stays
    // up.
    if (error) {
      if (banner->OnBannerAdLoadFailed) banner->OnBannerAdLoadFailed(*error);
      return;
    }
    banner->loaded_ = true;
    banner->collapsible_ = collapsible;
    banner->expanded_ = collapsible;
    banner->impressionRecorded_ = false;
    if (banner->OnBannerAdLoaded) banner->OnBannerAdLoaded();
    // A handler may have shown it already; that show recorded the impression.
    OnBannersChanged();
  });
}

void AdNetwork::SetBannerVisible(BannerView& view, bool visible) {
  if (view.destroyed_) return;
  view.visible_ = visible;
  OnBannersChanged();
  // One impression at most for each load: hiding and showing the same ad again finds the flag set
  // and posts nothing.
  if (!visible || !view.loaded_ || view.impressionRecorded_) return;
  view.impressionRecorded_ = true;
  std::weak_ptr<BannerView> weak = view.shared_from_this();
  Post(0, [this, weak] {
    const std::shared_ptr<BannerView> banner = weak.lock();
    if (!banner || banner->destroyed_) return;
    if (banner->events.OnAdImpressionRecorded) banner->events.OnAdImpressionRecorded();
    if (!banner->destroyed_ && banner->events.OnAdPaid) banner->events.OnAdPaid(ImpressionValue(AdFormat::Banner));
  });
}

void AdNetwork::DestroyBanner(BannerView& view) {
  if (view.destroyed_) return;
  view.destroyed_ = true;
  view.visible_ = false;
  view.OnBannerAdLoaded = nullptr;
  view.OnBannerAdLoadFailed = nullptr;
  view.events = {};
  // Also sweeps out entries whose views have already been released. It runs before the hook, so a
  // backend that redraws from Banners no longer finds this view.
  std::erase_if(banners_, [&](const auto& w) {
    const auto locked = w.lock();
    return !locked || locked.get() == &view;
  });
  OnBannersChanged();
}

void AdNetwork::LoadFullScreen(AdFormat format, const std::string& adUnitId, AnyLoadCallback callBack) {
  const Outcome outcome = Decide(format, adUnitId);
  // The ad is built inside the closure, so when a load is reported twice each report brings its
  // own ad object.
  auto deliver = [format, adUnitId, error = outcome.error, callBack] {
    if (error) {
      callBack(nullptr, error);
      return;
    }
    std::shared_ptr<FullScreenAd> ad;
    switch (format) {
      case AdFormat::Interstitial:
        ad = std::make_shared<InterstitialAd>(adUnitId);
        break;
      case AdFormat::Rewarded:
        ad = std::make_shared<RewardedAd>(adUnitId);
        break;
      // Stands for AppOpen.
      default:
        ad = std::make_shared<AppOpenAd>(adUnitId);
        break;
    }
    callBack(std::move(ad), std::nullopt);
  };
  Post(outcome.latencySeconds, deliver);
  if (reportsLoadsTwice) Post(outcome.latencySeconds, deliver);
}

void AdNetwork::ShowFullScreen(FullScreenAd& ad, std::function<void(Reward)> userRewardEarned) {
  std::weak_ptr<FullScreenAd> weak = ad.weak_from_this();
  // Failures are posted like results, so the handler never runs inside the Show call that caused
  // it.
  auto fail = [this, weak](std::string why) {
    Post(0, [weak, why = std::move(why)] {
      const std::shared_ptr<FullScreenAd> failed = weak.lock();
      if (failed && !failed->destroyed_ && failed->OnAdFullScreenContentFailed)
        failed->OnAdFullScreenContentFailed({why});
    });
  };
  if (!ad.CanShowAd()) return fail("The ad has already been shown or was destroyed.");
  // Leaves ad.shown_ as it was, unlike the forced failure below, which sets it.
  if (ShownAd()) return fail("Another full-screen ad is on screen.");
  if (failsToShow) {
    ad.shown_ = true;
    return fail("The ad could not be shown.");
  }
  ad.shown_ = true;
  // The shown ad and its reward state are in place before OnFullScreenShown, so the hook can
  // already ask for them.
  shown_ = weak;
  rewardCallBack_ = std::move(userRewardEarned);
  rewardEarned_ = false;
  OnFullScreenShown(ad);
  const AdValue value = ImpressionValue(ad.format());
  Post(0, [this, weak, value] {
    const std::shared_ptr<FullScreenAd> opened = weak.lock();
    // An ad closed or destroyed before this frame never counts as opened: no events fire and the
    // app is not sent to the background.
    if (!opened || opened->destroyed_ || shown_.lock() != opened) return;
    SetAppInBackground(true);
    opened->opened_ = true;
    AdEvents& events = opened->events;
    if (events.OnAdFullScreenContentOpened) events.OnAdFullScreenContentOpened();
    // Each handler may destroy the ad, so the flag is read before each further event.
    if (!opened->destroyed_ && events.OnAdImpressionRecorded) events.OnAdImpressionRecorded();
    if (!opened->destroyed_ && events.OnAdPaid) events.OnAdPaid(value);
  });
}

void AdNetwork::DestroyFullScreen(FullScreenAd& ad) {
  if (ad.destroyed_) return;
  ad.destroyed_ = true;
  ad.events = {};
  ad.OnAdFullScreenContentFailed = nullptr;
  // Destroying the ad on screen drops its reward, even an earned one, and no closed event follows;
  // only the app's return is posted.
  if (shown_.lock().get() == &ad) {
    shown_.reset();
    rewardCallBack_ = nullptr;
    rewardEarned_ = false;
    OnFullScreenGone();
    Post(0, [this] { SetAppInBackground(false); });
  }
}

// Leaving drops focus first and then goes to the background; returning undoes the two in reverse.
void AdNetwork::SetAppInBackground(bool inBackground) {
  if (!sendsAppToBackground || !Engine::Exists()) return;
  Engine& engine = Engine::Current();
  if (inBackground) {
    engine.SetFocus(false);
    engine.SetBackground(true);
  } else {
    engine.SetBackground(false);
    engine.SetFocus(true);
  }
}

void AdNetwork::Deliver() {
  if (pending_.empty()) return;
  const double now = Time::unscaledTime();
  const int64_t frame = Time::frameCount();
  // Work posted while delivering waits for a later frame.
  due_.clear();
  // Moves due work to the back, keeping the posting order in both parts, which is what keeps
  // opened ahead of clicked and closed. Work posted with no delay on frame 10 fails 10 < 10 there
  // and runs on frame 11.
  auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                     [&](const Pending& p) { return !(p.due <= now && p.frame < frame); });
  std::move(split, pending_.end(), std::back_inserter(due_));
  pending_.erase(split, pending_.end());
  // Runs from a local list, because the work may call Post or Install, which change pending_. A
  // batch already taken here still runs to its end.
  std::vector<Pending> running = std::move(due_);
  due_.clear();
  for (Pending& p : running) p.work();
}

// --- consent

namespace {
// These words must match the ones StoredConsent compares with, or a saved answer is not
// recognised. Call it only with the two lasting answers, as anything but Personalised gives the
// second word.
const char* AnswerName(ConsentAnswer answer) {
  return answer == ConsentAnswer::Personalised ? "personalised" : "nonpersonalised";
}
}  // namespace

AdNetwork::Consent AdNetwork::StoredConsent() const {
  // A preset answer wins over the saved one; saved text that matches neither word counts as no
  // answer.
  std::optional<ConsentAnswer> answer = presetConsent_;
  if (!answer && keepsConsent) {
    const std::string stored = PlayerPrefs::GetString(kConsentKey);
    if (stored == "personalised") answer = ConsentAnswer::Personalised;
    if (stored == "nonpersonalised") answer = ConsentAnswer::NonPersonalised;
  }
  if (answer == ConsentAnswer::Personalised) return Consent::Personalised;
  if (answer == ConsentAnswer::NonPersonalised) return Consent::NonPersonalised;
  return asksForConsent ? Consent::Required : Consent::NotRequired;
}

void AdNetwork::UpdateConsentInfo(const ConsentRequestParameters& /*parameters*/, ErrorCallback callBack) {
  Post(0, [this, callBack = std::move(callBack)] {
    // On an error consent_ keeps its value, so permission found earlier still stands.
    if (consentUpdateError) {
      if (callBack) callBack(consentUpdateError);
      return;
    }
    // Unanswered is never saved, so a new update turns it back into Required, when the network
    // asks, and the form can show again.
    consent_ = StoredConsent();
    if (callBack) callBack(std::nullopt);
  });
}

void AdNetwork::LoadAndShowConsentFormIfRequired(ErrorCallback callBack) {
  // Also covers Unknown, so the update must have been delivered before a form can show. A call
  // made while a form is open gets no error and leaves that form alone.
  if (consent_ != Consent::Required || formCallBack_) {
    Post(0, [callBack = std::move(callBack)] {
      if (callBack) callBack(std::nullopt);
    });
    return;
  }
  // A filled formCallBack_ is what marks the form as open, so a missing callback is replaced by
  // one that does nothing.
  formCallBack_ = callBack ? std::move(callBack) : [](OptionalError) {};
  if (armedAnswer_) {
    // An early answer serves one form only, and the presenter is not called for it.
    const ConsentAnswer answer = *armedAnswer_;
    armedAnswer_.reset();
    ApplyConsentAnswer(answer);
    return;
  }
  if (!presenter_) {
    ApplyConsentAnswer(ConsentAnswer::Error);
    return;
  }
  presenter_([this](ConsentAnswer answer) {
    // AnswerConsent may have settled the form already; an answer arriving from it afterwards is
    // then ignored.
    if (formCallBack_) ApplyConsentAnswer(answer);
  });
}

void AdNetwork::AnswerConsent(ConsentAnswer answer) {
  if (!formCallBack_) {
    armedAnswer_ = answer;
    return;
  }
  if (closeForm_) closeForm_();
  ApplyConsentAnswer(answer);
}

void AdNetwork::SetStoredConsent(ConsentAnswer answer) {
  // Takes effect at the next consent update, as consent_ is not touched here; Unanswered and Error
  // are ignored.
  if (answer == ConsentAnswer::Personalised || answer == ConsentAnswer::NonPersonalised) presetConsent_ = answer;
}

void AdNetwork::ApplyConsentAnswer(ConsentAnswer answer) {
  // Taking the callback out marks the form as closed at once, though the caller hears of it on a
  // later frame.
  ErrorCallback callBack = std::exchange(formCallBack_, nullptr);
  OptionalError error;
  switch (answer) {
    case ConsentAnswer::Personalised:
    case ConsentAnswer::NonPersonalised:
      consent_ = answer == ConsentAnswer::Personalised ? Consent::Personalised : Consent::NonPersonalised;
      if (keepsConsent) {
        PlayerPrefs::SetString(kConsentKey, AnswerName(answer));
        PlayerPrefs::Save();
      }
      break;
    case ConsentAnswer::Unanswered:
      consent_ = Consent::Unanswered;
      break;
    case ConsentAnswer::Error:
      // consent_ stays Required, so the form can be tried again.
      error = AdError{"The consent form could not be shown."};
      break;
  }
  Post(0, [callBack = std::move(callBack), error] {
    if (callBack) callBack(error);
  });
}

// A refusal of personalised ads still allows requests; Unknown, Required and Unanswered do not.
bool AdNetwork::CanRequestAds() const {
  return consent_ == Consent::NotRequired || consent_ == Consent::Personalised || consent_ == Consent::NonPersonalised;
}

std::string AdNetwork::ConsentStatus() const {
  switch (consent_) {
    case Consent::Unknown:
      return "unknown";
    case Consent::NotRequired:
      return "notRequired";
    case Consent::Required:
      return "required";
    case Consent::Personalised:
      return "personalised";
    case Consent::NonPersonalised:
      return "nonpersonalised";
    case Consent::Unanswered:
      return "unanswered";
  }
  return "unknown";
}

// --- the SDK classes' calls, forwarded to the network in use

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
  // The view must be owned by a shared pointer, because loading and showing call shared_from_this.
  return std::make_shared<BannerView>(std::move(adUnitId), size, position);
}

void BannerView::LoadAd(const AdRequest& request) {
  if (AdNetwork* network = AdNetwork::Current()) network->LoadBanner(shared_from_this(), request);
}
void BannerView::Show() {
  if (AdNetwork* network = AdNetwork::Current()) network->SetBannerVisible(*this, true);
}
void BannerView::Hide() {
  if (AdNetwork* network = AdNetwork::Current()) network->SetBannerVisible(*this, false);
}
void BannerView::Destroy() {
  if (AdNetwork* network = AdNetwork::Current()) {
    network->DestroyBanner(*this);
  } else {
    // With no network there is no list or drawing to update, so the flag alone marks the end.
    destroyed_ = true;
  }
}

}  // namespace Platform::Ads
