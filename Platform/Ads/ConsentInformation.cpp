/*
 * Forwards consent questions to the network in use.
 */
#include "Platform/Ads/ConsentInformation.h"

#include "Platform/Ads/AdNetwork.h"

namespace Platform::Ads {

void ConsentInformation::Update(const ConsentRequestParameters& parameters,
                                std::function<void(OptionalError)> callBack) {
  if (AdNetwork* network = AdNetwork::Current()) network->UpdateConsentInfo(parameters, std::move(callBack));
}

bool ConsentInformation::CanRequestAds() {
  AdNetwork* network = AdNetwork::Current();
  // No network means no permission; before an update has been delivered the answer is no as well.
  return network && network->CanRequestAds();
}

}  // namespace Platform::Ads
