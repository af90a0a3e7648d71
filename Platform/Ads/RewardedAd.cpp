/*
 * Starts a rewarded load through LoadAs, which casts the loaded ad to RewardedAd.
 */
#include "Platform/Ads/RewardedAd.h"

namespace Platform::Ads {

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& /*request*/, LoadCallback<RewardedAd> callBack) {
  LoadAs<RewardedAd>(AdFormat::Rewarded, adUnitId, std::move(callBack));
}

}  // namespace Platform::Ads
