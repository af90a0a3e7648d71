/*
 * Picks the ad network from the build settings, gives it any consent answer set in advance, and
 * installs it in the engine. An unknown network name is logged and falls back to house, while an
 * unknown consent value is logged and leaves the question open. The answer goes in before
 * installation, so it is there for the first consent update.
 */
#include "Platform/Ads/AdNetworkSetup.h"

#include <memory>
#include <string>

#include "Platform/Ads/HouseAdNetwork.h"
#include "Platform/Ads/NoAdNetwork.h"
#include "Platform/Core/BuildSettings.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"

namespace Platform::Ads {

AdNetwork* AdNetworkSetup::Install(Engine& engine, uint64_t seed) {
  const std::string name = BuildSettings::Get("adNetwork", "house");
  std::unique_ptr<AdNetwork> network;
  if (name == "none") {
    network = std::make_unique<NoAdNetwork>();
  } else {
    if (name != "house") Log::Error("The ad network '" + name + "' is not known (house or none); using house");
    network = std::make_unique<HouseAdNetwork>(seed);
  }
  const std::string consent = BuildSettings::Get("consent");
  if (consent == "personalised") {
    network->SetStoredConsent(ConsentAnswer::Personalised);
  } else if (consent == "nonpersonalised") {
    network->SetStoredConsent(ConsentAnswer::NonPersonalised);
  } else if (!consent.empty()) {
    Log::Error("The setting consent = '" + consent + "' is neither personalised nor nonpersonalised; ignored");
  }
  return AdNetwork::Install(engine, std::move(network));
}

}  // namespace Platform::Ads
