/*
 * Loads app open ads through the base class's LoadAs; the request is not used.
 */
#include "Platform/Ads/AppOpenAd.h"

namespace Platform::Ads {

void AppOpenAd::Load(const std::string& adUnitId, const AdRequest& /*request*/, LoadCallback<AppOpenAd> callBack) {
  LoadAs<AppOpenAd>(AdFormat::AppOpen, adUnitId, std::move(callBack));
}

}  // namespace Platform::Ads
