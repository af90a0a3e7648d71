#pragma once
#include <functional>

#include "Platform/Ads/AdTypes.h"

namespace Platform::Ads {

// The SDK's start-up: where its events are delivered, initialisation, banner sizes.
class MobileAds {
 public:
  static void RaiseAdEventsOnMainThread(bool on);
  // Completes on a later frame; the status is not reported (it is never examined).
  static void Initialize(std::function<void()> onComplete);
  static AdSize CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int widthDp);
  // The screen's full width in dp.
  static int FullWidthDp();
  // Screen pixels per dp: a phone held upright is about 760 dp tall, whatever its pixels.
  static float PixelsPerDp();
};

}  // namespace Platform::Ads
