#pragma once
#include <memory>
#include <string>

#include "Platform/Ads/FullScreenAd.h"

namespace Platform::Ads {

// A full-screen ad shown between screens; it pays nothing.
class InterstitialAd : public FullScreenAd {
 public:
  explicit InterstitialAd(std::string adUnitId) : FullScreenAd(AdFormat::Interstitial, std::move(adUnitId)) {}
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback<InterstitialAd> callBack);
  void Show() { ShowAd(nullptr); }
};

}  // namespace Platform::Ads
