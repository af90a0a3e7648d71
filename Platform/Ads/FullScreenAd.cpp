/*
 * Forwards loading, showing and destroying of full-screen ads to the network in use, which keeps
 * the record of the ad on screen.
 */
#include "Platform/Ads/FullScreenAd.h"

#include "Platform/Ads/AdNetwork.h"

namespace Platform::Ads {

void FullScreenAd::Destroy() {
  if (AdNetwork* network = AdNetwork::Current()) {
    network->DestroyFullScreen(*this);
  } else {
    // Without a network nothing can be on screen, so marking the ad is enough.
    destroyed_ = true;
  }
}

void FullScreenAd::ShowAd(std::function<void(Reward)> userRewardEarned) {
  if (AdNetwork* network = AdNetwork::Current()) network->ShowFullScreen(*this, std::move(userRewardEarned));
}

void FullScreenAd::LoadAny(AdFormat format, const std::string& adUnitId, LoadCallback<FullScreenAd> callBack) {
  if (AdNetwork* network = AdNetwork::Current()) network->LoadFullScreen(format, adUnitId, std::move(callBack));
}

}  // namespace Platform::Ads
