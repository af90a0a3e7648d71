/*
 * Passes start-up calls to the current ad network, doing nothing when there is none, and derives
 * dp sizes from the screen's height.
 */
#include "Platform/Ads/MobileAds.h"

#include <algorithm>

#include "Platform/Ads/AdNetwork.h"
#include "Platform/Core/Application.h"

namespace Platform::Ads {
namespace {
constexpr float kScreenHeightDp = 760;
}  // namespace

void MobileAds::RaiseAdEventsOnMainThread(bool on) {
  if (AdNetwork* network = AdNetwork::Current()) network->SetRaiseAdEventsOnMainThread(on);
}

void MobileAds::Initialize(std::function<void()> onComplete) {
  if (AdNetwork* network = AdNetwork::Current()) network->Initialize(std::move(onComplete));
}

AdSize MobileAds::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int widthDp) {
  return AdNetwork::AnchoredAdaptiveBannerSize(widthDp);
}

int MobileAds::FullWidthDp() {
  // Truncates to whole dp, with 1 as the least. A 1080 by 2280 screen has 3 pixels per dp and is
  // 360 dp wide.
  return std::max(1, static_cast<int>(static_cast<float>(Application::screenWidth()) / PixelsPerDp()));
}

float MobileAds::PixelsPerDp() { return std::max(1, Application::screenHeight()) / kScreenHeightDp; }

}  // namespace Platform::Ads
