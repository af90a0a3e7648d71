#pragma once
#include <functional>

#include "Platform/Ads/AdTypes.h"

namespace Platform::Ads {

// The consent form: shown only when consent is required and not yet given.
class ConsentForm {
 public:
  static void LoadAndShowConsentFormIfRequired(std::function<void(OptionalError)> callBack);
  // The app draws the form: `show` puts it up and gets the function that takes the answer;
  // `close` takes it down when the answer came from elsewhere.
  static void SetPresenter(std::function<void(std::function<void(ConsentAnswer)>)> show, std::function<void()> close);
};

}  // namespace Platform::Ads
