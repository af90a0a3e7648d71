/*
 * Starts an interstitial load through LoadAs, which casts the loaded ad back to InterstitialAd.
 */
#include "Platform/Ads/InterstitialAd.h"

namespace Platform::Ads {

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& /*request*/,
                          LoadCallback<InterstitialAd> callBack) {
  LoadAs<InterstitialAd>(AdFormat::Interstitial, adUnitId, std::move(callBack));
}

}  // namespace Platform::Ads
