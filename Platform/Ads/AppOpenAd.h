#pragma once
#include <memory>
#include <string>

#include "Platform/Ads/FullScreenAd.h"

namespace Platform::Ads {

// A full-screen ad shown as the app opens or comes back.
class AppOpenAd : public FullScreenAd {
 public:
  explicit AppOpenAd(std::string adUnitId) : FullScreenAd(AdFormat::AppOpen, std::move(adUnitId)) {}
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback<AppOpenAd> callBack);
  void Show() { ShowAd(nullptr); }
};

}  // namespace Platform::Ads
