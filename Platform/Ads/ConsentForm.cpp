/*
 * Passes the consent form calls to the network in use, which decides whether the form shows.
 * Without a network both do nothing, and the callback is never called.
 */
#include "Platform/Ads/ConsentForm.h"

#include "Platform/Ads/AdNetwork.h"

namespace Platform::Ads {

void ConsentForm::LoadAndShowConsentFormIfRequired(std::function<void(OptionalError)> callBack) {
  if (AdNetwork* network = AdNetwork::Current()) network->LoadAndShowConsentFormIfRequired(std::move(callBack));
}

void ConsentForm::SetPresenter(std::function<void(std::function<void(ConsentAnswer)>)> show,
                               std::function<void()> close) {
  if (AdNetwork* network = AdNetwork::Current()) network->SetConsentFormPresenter(std::move(show), std::move(close));
}

}  // namespace Platform::Ads
