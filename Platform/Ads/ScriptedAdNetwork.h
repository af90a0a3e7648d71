#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Ads/AdNetwork.h"

namespace Platform::Ads {

// The test double: loads fill unless told otherwise (SetFill(format, Fill::Never)), after `latencyFrames` frames;
// initialisation can be held back; consent is asked for only when `asksForConsent` is set and
// nothing is stored on disk. Every load is recorded with its ad unit and extras.
class ScriptedAdNetwork : public AdNetwork {
 public:
  ScriptedAdNetwork() {
    asksForConsent = false;
    keepsConsent = false;
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
      SetFill(format, Fill::Always);
  }

  struct Load {
    AdFormat format;
    std::string adUnitId;
  };

  using AdNetwork::asksForConsent;
  using AdNetwork::consentUpdateError;
  using AdNetwork::failsToShow;
  using AdNetwork::reportsLoadsTwice;
  using AdNetwork::sendsAppToBackground;

  // Frames a load takes (1: its result arrives on the next frame).
  int latencyFrames = 1;
  // While set, Initialize completes only on CompleteInitialization.
  bool holdInitialization = false;

  void Initialize(std::function<void()> onComplete) override {
    if (holdInitialization) {
      heldInitialization_ = std::move(onComplete);
      return;
    }
    AdNetwork::Initialize(std::move(onComplete));
  }
  void CompleteInitialization() {
    holdInitialization = false;
    AdNetwork::Initialize(std::exchange(heldInitialization_, nullptr));
  }

  // Full-screen ads shown so far.
  int showCount = 0;

  // Loads asked for so far, in order.
  const std::vector<Load>& loads() const { return loads_; }
  int LoadCount(AdFormat format) const {
    int count = 0;
    for (const Load& load : loads_) count += load.format == format;
    return count;
  }

 protected:
  void OnFullScreenShown(const FullScreenAd& /*ad*/) override { ++showCount; }
  Outcome DecideLoad(AdFormat format, const std::string& adUnitId) override {
    loads_.push_back({format, adUnitId});
    // Whole frames of 1/60 s, less a little so rounding never adds one.
    const double seconds = (latencyFrames - 1) / 60.0 + 0.001;
    return {AdError{std::string("Scripted failure (") + FormatName(format) + ")."}, latencyFrames <= 1 ? 0 : seconds};
  }

 private:
  std::function<void()> heldInitialization_;
  std::vector<Load> loads_;
};

}  // namespace Platform::Ads
