#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Ads/AdTypes.h"
#include "Platform/Ads/BannerView.h"
#include "Platform/Ads/FullScreenAd.h"
#include "Platform/Core/EngineSubsystem.h"

namespace Platform {
class Button;
class Engine;
}  // namespace Platform

namespace Platform::Ads {

// The ads SDK behind one seam: consent, start-up, banners and full-screen ads. A backend says
// whether a load fills, how long it takes and what the consent step finds; this base keeps the
// contract every backend shares:
//   - every result and event arrives on the main thread, in the engine's late step, on a frame
//     after the call that caused it (so a retry made inside a failure handler never recurses);
//   - a full-screen ad fires opened, impression, paid when it shows, then (for a rewarded ad
//     watched to the end) the reward, then closed; as on a phone, the app goes to the background
//     while it is on screen and comes back when it closes; a tap on it fires clicked in between;
//   - nothing fires for a destroyed ad or banner.
// Backends: HouseAdNetwork (draws its own ads), NoAdNetwork (every load fails) and
// ScriptedAdNetwork (tests). The game reaches them only through the SDK classes (MobileAds,
// ConsentInformation, ConsentForm, BannerView, InterstitialAd, RewardedAd, AppOpenAd).
class AdNetwork : public EngineSubsystem {
 public:
  using ErrorCallback = std::function<void(OptionalError)>;
  // Shows the game's consent form; the form calls `answer` once with the player's choice.
  using ConsentPresenter = std::function<void(std::function<void(ConsentAnswer)> answer)>;
  using AnyLoadCallback = std::function<void(std::shared_ptr<FullScreenAd>, OptionalError)>;

  // Whether loads of a format fill as the backend decides, always, or never (`ads fill`).
  enum class Fill { Network, Always, Never };

  // Puts `network` in the engine in place of the one there; returns it.
  static AdNetwork* Install(Engine& engine, std::unique_ptr<AdNetwork> network);
  // The network in use; a NoAdNetwork is installed in the current engine when there is none.
  static AdNetwork* Current();

  AdNetwork();
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;
  ~AdNetwork() override;

  // --- start-up
  void SetRaiseAdEventsOnMainThread(bool on) { raisesOnMainThread_ = on; }
  bool raisesAdEventsOnMainThread() const { return raisesOnMainThread_; }
  // Completes on a later frame.
  virtual void Initialize(std::function<void()> onComplete);
  bool isInitialized() const { return initialized_; }
  // The banner size for the full width `widthDp`, in the current (portrait) orientation.
  static AdSize AnchoredAdaptiveBannerSize(int widthDp);

  // --- consent: required when the network asks for it and no answer is stored
  void UpdateConsentInfo(const ConsentRequestParameters& parameters, ErrorCallback callBack);
  void LoadAndShowConsentFormIfRequired(ErrorCallback callBack);
  bool CanRequestAds() const;
  // "unknown" (before the update), "notRequired", "required" (no answer yet), "personalised",
  // "nonpersonalised", "unanswered" (the form closed without an answer).
  std::string ConsentStatus() const;
  // Answers the form on screen, or the next one to show when none is up.
  void AnswerConsent(ConsentAnswer answer);
  // The answer given before, as a stored one would be (`--set consent=...`).
  void SetStoredConsent(ConsentAnswer answer);
  void SetConsentFormPresenter(ConsentPresenter presenter, std::function<void()> close) {
    presenter_ = std::move(presenter);
    closeForm_ = std::move(close);
  }
  // Preference key of the stored answer.
  static constexpr const char* kConsentKey = "AdsConsent";

  // --- scripting (runner, bot, tests)
  void SetFill(AdFormat format, Fill fill) { fills_[static_cast<int>(format)] = fill; }
  Fill fill(AdFormat format) const { return fills_[static_cast<int>(format)]; }
  // The shown ad, or null.
  const FullScreenAd* ShownAd() const { return shown_.lock().get(); }
  // The shown rewarded ad has been watched to the end: its reward is paid when it closes.
  void RunShownAdToEnd();
  // Whether the shown rewarded ad has run to its end.
  bool rewardEarned() const { return rewardEarned_; }
  // The player closes the shown ad.
  void CloseShownAd();
  // The player taps the shown ad's body: clicked fires (after its impression, as it was shown
  // when tapped); nothing is paid for it.
  void ClickShownAd();
  // The player taps a shown banner: clicked fires. No network here opens a page for it, so no
  // opened or closed follows.
  void ClickBanner(BannerView& view);
  // The close control a player would press on the shown ad, when it offers one now.
  virtual Button* ShownAdCloseButton() { return nullptr; }
  // Banners that exist (not destroyed), oldest first.
  std::vector<std::shared_ptr<BannerView>> Banners() const;

  void LateStep() override { Deliver(); }

 protected:
  struct Outcome {
    OptionalError error;
    double latencySeconds = 0;
  };
  // Whether a load of `format` fills, and how long it takes.
  virtual Outcome DecideLoad(AdFormat format, const std::string& adUnitId) = 0;
  // The value an impression earns.
  virtual AdValue ImpressionValue(AdFormat format) const;
  // Drawing hooks for a backend that shows its ads.
  virtual void OnBannersChanged() {}
  virtual void OnFullScreenShown(const FullScreenAd& /*ad*/) {}
  virtual void OnShownAdRanToEnd() {}
  virtual void OnFullScreenGone() {}

  // Runs `work` in the late step once `delaySeconds` of real time have passed, and never on
  // the frame it was posted in.
  void Post(double delaySeconds, std::function<void()> work);
  // Whether this network asks players for consent at all.
  bool asksForConsent = true;
  // Whether the answer is kept in the preference store of the data folder.
  bool keepsConsent = true;
  // A fault for tests: the consent update reports this error.
  OptionalError consentUpdateError;
  // A collapsible banner folds down to the strip.
  static void CollapseBanner(BannerView& view) { view.expanded_ = false; }

  // Faults of a misbehaving network, for tests: every load reports its result twice; every
  // show fails to open.
  bool reportsLoadsTwice = false;
  bool failsToShow = false;
  // Whether a shown full-screen ad sends the app to the background, as on a phone.
  bool sendsAppToBackground = true;
  // Whether SetFill can change what a load gets; a network with no ads at all keeps failing.
  bool obeysFill = true;

 private:
  friend class BannerView;
  friend class FullScreenAd;

  void LoadBanner(const std::shared_ptr<BannerView>& view, const AdRequest& request);
  void SetBannerVisible(BannerView& view, bool visible);
  void DestroyBanner(BannerView& view);
  void LoadFullScreen(AdFormat format, const std::string& adUnitId, AnyLoadCallback callBack);
  void ShowFullScreen(FullScreenAd& ad, std::function<void(Reward)> userRewardEarned);
  void DestroyFullScreen(FullScreenAd& ad);
  Outcome Decide(AdFormat format, const std::string& adUnitId);
  void SetAppInBackground(bool inBackground);
  void Deliver();
  void ApplyConsentAnswer(ConsentAnswer answer);
  enum class Consent { Unknown, NotRequired, Required, Personalised, NonPersonalised, Unanswered };
  Consent StoredConsent() const;

  struct Pending {
    double due = 0;
    int64_t frame = 0;
    std::function<void()> work;
  };
  std::vector<Pending> pending_;
  std::vector<Pending> due_;
  bool raisesOnMainThread_ = false;
  bool initialized_ = false;
  ConsentPresenter presenter_;
  std::function<void()> closeForm_;
  Consent consent_ = Consent::Unknown;
  std::optional<ConsentAnswer> presetConsent_;
  // An answer given before the form showed, for the next form.
  std::optional<ConsentAnswer> armedAnswer_;
  // The open form's caller; empty while no form is open.
  ErrorCallback formCallBack_;
  Fill fills_[4] = {Fill::Network, Fill::Network, Fill::Network, Fill::Network};
  std::vector<std::weak_ptr<BannerView>> banners_;
  std::weak_ptr<FullScreenAd> shown_;
  std::function<void(Reward)> rewardCallBack_;
  bool rewardEarned_ = false;
};

}  // namespace Platform::Ads
