#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "Platform/Ads/AdNetwork.h"

namespace Platform::Ads {

class HouseAdScreen;

// The desktop's own ad network: its creatives promote the game's modes and themes (drawn by
// the content generator into the bundle "adcreative"). It asks for consent until an answer is
// stored, draws a banner strip at the bottom (a collapsible one opens tall and folds down after
// a few seconds or on its close mark) and full-screen ads over everything, which take the
// touches: interstitial and app-open ads count down, then offer a close button; a rewarded ad
// can be closed at any time but pays only when its countdown ran out first. A tap on a
// creative is a click; with no browser to open, it logs the page it would open.
// Fill, failure and latency per kind come from the build settings adFill.KIND, adFailure.KIND
// (fractions) and adLatency.KIND (milliseconds), KIND one of banner, inter, reward, open; the
// draws come from a generator of its own seeded by --seed, so the game's random numbers are
// not disturbed and a run repeats.
class HouseAdNetwork : public AdNetwork {
 public:
  struct KindSettings {
    double fill = 0.9;
    double failure = 0.03;
    double latencySeconds = 0.6;
  };
  // Seconds before a full-screen ad may be closed (a rewarded one: before it pays).
  static constexpr double kInterstitialCountdown = 5;
  static constexpr double kAppOpenCountdown = 4;
  static constexpr double kRewardedCountdown = 15;
  // A collapsible banner folds to the strip after this many seconds.
  static constexpr double kCollapseAfter = 6;

  explicit HouseAdNetwork(uint64_t seed);
  ~HouseAdNetwork() override;

  static KindSettings SettingsFor(AdFormat format);

  void LateStep() override;
  Button* ShownAdCloseButton() override;
  // Seconds left on the shown ad's countdown.
  double CountdownLeft() const { return countdown_; }

 protected:
  Outcome DecideLoad(AdFormat format, const std::string& adUnitId) override;
  void OnBannersChanged() override;
  void OnFullScreenShown(const FullScreenAd& ad) override;
  void OnShownAdRanToEnd() override;
  void OnFullScreenGone() override;

 private:
  void CollapseBanners();
  // The loaded banner on screen, or null.
  std::shared_ptr<BannerView> ShownBanner() const;
  // A tap on a creative: no browser here, so the click only says what it would open.
  void TapBanner(const std::string& promotion);
  void TapShownAd(const std::string& promotion);
  std::mt19937_64 random_;
  std::unique_ptr<HouseAdScreen> screen_;
  KindSettings settings_[4];
  double countdown_ = 0;
  // Real time since the expanded banner was first shown; below zero while none is.
  double expandedFor_ = -1;
  int creative_ = 0;
};

}  // namespace Platform::Ads
