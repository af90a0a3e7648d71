#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Platform/Ads/FullScreenAd.h"

namespace Platform::Ads {

// A full-screen video that pays a reward when watched to the end.
class RewardedAd : public FullScreenAd {
 public:
  explicit RewardedAd(std::string adUnitId) : FullScreenAd(AdFormat::Rewarded, std::move(adUnitId)) {}
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback<RewardedAd> callBack);
  // `userRewardEarned` runs only when the player watched to the end, just before the close event.
  void Show(std::function<void(Reward)> userRewardEarned) { ShowAd(std::move(userRewardEarned)); }
};

}  // namespace Platform::Ads
