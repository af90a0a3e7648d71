#pragma once
#include <functional>

#include "Platform/Ads/AdTypes.h"

namespace Platform::Ads {

// The consent component: what the player agreed to, and whether ads may be requested.
class ConsentInformation {
 public:
  // Finds out whether consent is required; `callBack` gets an error or none, on a later frame.
  static void Update(const ConsentRequestParameters& parameters, std::function<void(OptionalError)> callBack);
  static bool CanRequestAds();
};

}  // namespace Platform::Ads
