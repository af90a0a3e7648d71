/*
 * Draws each load's outcome from a seeded generator and times what HouseAdScreen draws: the
 * countdown of a full-screen ad and the fold of an expanded banner. OnFullScreenShown and
 * OnBannersChanged start these timers, LateStep advances them in unscaled time, and
 * OnFullScreenGone and CollapseBanners clear them. Taps and close actions come back from the
 * screen as callbacks, which hand clicks and closing on to the base class.
 */
#include "Platform/Ads/HouseAdNetwork.h"

#include <algorithm>
#include <charconv>

#include "Platform/Ads/HouseAdScreen.h"
#include "Platform/Core/BuildSettings.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"

namespace Platform::Ads {
namespace {

double Setting(const std::string& key, double fallback, double low, double high) {
  const std::string text = BuildSettings::Get(key);
  if (text.empty()) return fallback;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must parse, so "0.5x" is refused because parsing stops before its end. The
  // range test is negated so that NaN, which from_chars accepts, is refused too.
  if (error != std::errc() || end != text.data() + text.size() || !(value >= low && value <= high)) {
    Log::Error("The setting " + key + " = '" + text + "' is not a number from " + Log::Number(static_cast<float>(low)) +
               " to " + Log::Number(static_cast<float>(high)) + "; using " + Log::Number(static_cast<float>(fallback)));
    return fallback;
  }
  return value;
}

}  // namespace

HouseAdNetwork::HouseAdNetwork(uint64_t seed) : random_(seed ^ 0xad5eedULL) {
  for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
    settings_[static_cast<int>(format)] = SettingsFor(format);
  screen_ = std::make_unique<HouseAdScreen>([this](const std::string& promotion) { TapBanner(promotion); },
                                            [this](const std::string& promotion) { TapShownAd(promotion); });
}

// Defined here because destroying screen_ needs the complete HouseAdScreen, which the header only
// declares.
HouseAdNetwork::~HouseAdNetwork() = default;

HouseAdNetwork::KindSettings HouseAdNetwork::SettingsFor(AdFormat format) {
  // Typical answers of an ad server: banners come quickly, videos take longer.
  constexpr double kLatencyMs[] = {400, 700, 900, 600};
  // kLatencyMs is indexed by the format's value, so its order must follow AdFormat.
  const std::string kind = FormatName(format);
  KindSettings s;
  s.fill = Setting("adFill." + kind, 0.9, 0, 1);
  s.failure = Setting("adFailure." + kind, 0.03, 0, 1);
  s.latencySeconds = Setting("adLatency." + kind, kLatencyMs[static_cast<int>(format)], 0, 60000) / 1000.0;
  return s;
}

AdNetwork::Outcome HouseAdNetwork::DecideLoad(AdFormat format, const std::string& /*adUnitId*/) {
  const KindSettings& s = settings_[static_cast<int>(format)];
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  // Both draws are made whatever the outcome, so changing a fill or failure setting does not shift
  // the numbers that later loads get.
  const double draw = unit(random_);
  // Half to one and a half times the typical latency.
  const double latency = s.latencySeconds * (0.5 + unit(random_));
  Outcome outcome;
  outcome.latencySeconds = latency;
  // One draw covers all three outcomes, with fill applying only to loads that did not fail. With
  // failure 0.03 and fill 0.9, a draw below 0.03 is a network error, one below 0.03 + 0.1 * 0.97 =
  // 0.127 is no fill, and the rest succeed.
  if (draw < s.failure) {
    outcome.error = AdError{"Network error: the ad server did not answer."};
  } else if (draw < s.failure + (1 - s.fill) * (1 - s.failure)) {
    outcome.error = AdError{"No fill."};
  }
  return outcome;
}

void HouseAdNetwork::LateStep() {
  AdNetwork::LateStep();
  const double dt = Time::unscaledDeltaTime();
  if (const FullScreenAd* ad = ShownAd(); ad && countdown_ > 0) {
    // Clamping at zero makes the exact comparison below work, and the countdown_ > 0 test above
    // means the end is handled once.
    countdown_ = std::max(0.0, countdown_ - dt);
    if (countdown_ == 0 && ad->format() == AdFormat::Rewarded) {
      RunShownAdToEnd();
    } else {
      // A rewarded ad may be closed at any time; it just pays nothing then.
      screen_->SetCountdown(countdown_, countdown_ == 0 || ad->format() == AdFormat::Rewarded);
    }
  }
  if (expandedFor_ >= 0) {
    expandedFor_ += dt;
    if (expandedFor_ >= kCollapseAfter) CollapseBanners();
  }
}

Button* HouseAdNetwork::ShownAdCloseButton() { return ShownAd() ? screen_->CloseButton() : nullptr; }

std::shared_ptr<BannerView> HouseAdNetwork::ShownBanner() const {
  std::shared_ptr<BannerView> shown;
  // There is no early exit, so when several banners are visible and loaded the last one in the
  // list wins.
  for (const auto& view : Banners())
    if (view->isVisible() && view->isLoaded()) shown = view;
  return shown;
}

void HouseAdNetwork::TapBanner(const std::string& promotion) {
  const std::shared_ptr<BannerView> shown = ShownBanner();
  if (!shown) return;
  Log::Info("House ads: the banner was tapped; it would open the page of " + promotion);
  ClickBanner(*shown);
}

void HouseAdNetwork::TapShownAd(const std::string& promotion) {
  if (!ShownAd()) return;
  Log::Info("House ads: the full-screen ad was tapped; it would open the page of " + promotion);
  ClickShownAd();
}

void HouseAdNetwork::OnBannersChanged() {
  const std::shared_ptr<BannerView> shown = ShownBanner();
  // The timer starts only when it is not running; a repeated notification must not restart the
  // time until the fold.
  if (shown && shown->isExpanded() && expandedFor_ < 0) expandedFor_ = 0;
  if (!shown || !shown->isExpanded()) expandedFor_ = -1;
  screen_->ShowBanner(shown.get(), [this] { CollapseBanners(); });
}

void HouseAdNetwork::CollapseBanners() {
  expandedFor_ = -1;
  for (const auto& view : Banners()) CollapseBanner(*view);
  OnBannersChanged();
}

void HouseAdNetwork::OnFullScreenShown(const FullScreenAd& ad) {
  switch (ad.format()) {
    case AdFormat::Rewarded:
      countdown_ = kRewardedCountdown;
      break;
    case AdFormat::AppOpen:
      countdown_ = kAppOpenCountdown;
      break;
    default:
      countdown_ = kInterstitialCountdown;
      break;
  }
  // ShowFullScreen must come before SetCountdown, since it builds the objects and stores the
  // format that selects the countdown's wording.
  screen_->ShowFullScreen(ad.format(), creative_++, [this] { CloseShownAd(); });
  screen_->SetCountdown(countdown_, ad.format() == AdFormat::Rewarded);
}

void HouseAdNetwork::OnShownAdRanToEnd() {
  // At zero LateStep leaves the countdown alone, so the earned text set here stays.
  countdown_ = 0;
  screen_->SetRewardEarned();
}

void HouseAdNetwork::OnFullScreenGone() {
  countdown_ = 0;
  screen_->HideFullScreen();
}

}  // namespace Platform::Ads
