#pragma once
#include "Platform/Ads/AdNetwork.h"

namespace Platform::Ads {

// No ads at all (`--set adNetwork=none`): consent is not asked for, initialisation completes,
// and every load fails on the next frame with an error text, whatever `ads fill` says.
class NoAdNetwork : public AdNetwork {
 public:
  NoAdNetwork() {
    asksForConsent = false;
    obeysFill = false;
  }

 protected:
  Outcome DecideLoad(AdFormat format, const std::string& /*adUnitId*/) override {
    return {AdError{std::string("No ad to show: ads are off (") + FormatName(format) + ")."}, 0};
  }
};

}  // namespace Platform::Ads
