#pragma once

// The ad kinds; the key of the ad manager's failed-load counter.
enum class E_AdMobType : int {
  Banner = 0,        // banner load retries
  InterFeature = 1,  // interstitial load retries
  Reward = 2,        // no counter: rewarded loads retry by time
  Opening = 3,       // app-open load retries
};
