#pragma once
#include <cstdint>

namespace Platform {
class Engine;
}

namespace Platform::Ads {

class AdNetwork;

// Puts the ad network the build setting `adNetwork` names into the engine: "house" (the
// default) or "none". The setting `consent` ("personalised" or "nonpersonalised") answers the
// consent form in advance, as a stored answer would.
class AdNetworkSetup {
 public:
  static AdNetwork* Install(Engine& engine, uint64_t seed);
};

}  // namespace Platform::Ads
