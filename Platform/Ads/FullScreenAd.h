#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Platform/Ads/AdTypes.h"

namespace Platform::Ads {

class AdNetwork;

// A loaded interstitial, rewarded or app-open ad. It shows once; after that, or after Destroy,
// CanShowAd is false and a show fails through OnAdFullScreenContentFailed. Handlers set on it
// run on the main thread; none runs after Destroy.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(AdFormat format, std::string adUnitId) : format_(format), adUnitId_(std::move(adUnitId)) {}
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  AdEvents events;
  std::function<void(AdError)> OnAdFullScreenContentFailed;

  AdFormat format() const { return format_; }
  const std::string& adUnitId() const { return adUnitId_; }
  bool CanShowAd() const { return !shown_ && !destroyed_; }
  bool IsDestroyed() const { return destroyed_; }
  // Releases the ad; a shown one leaves the screen without further events.
  void Destroy();

 protected:
  // `userRewardEarned` only for rewarded ads.
  void ShowAd(std::function<void(Reward)> userRewardEarned);

 private:
  friend class AdNetwork;
  AdFormat format_;
  std::string adUnitId_;
  bool shown_ = false;
  bool destroyed_ = false;
};

// Loads complete on a later frame with the ad or an error, never both and never inside the call.
template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad>, OptionalError)>;

class InterstitialAd : public FullScreenAd {
 public:
  explicit InterstitialAd(std::string adUnitId) : FullScreenAd(AdFormat::Interstitial, std::move(adUnitId)) {}
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback<InterstitialAd> callBack);
  void Show() { ShowAd(nullptr); }
};

class RewardedAd : public FullScreenAd {
 public:
  explicit RewardedAd(std::string adUnitId) : FullScreenAd(AdFormat::Rewarded, std::move(adUnitId)) {}
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback<RewardedAd> callBack);
  // `userRewardEarned` runs only when the player watched to the end, just before the close event.
  void Show(std::function<void(Reward)> userRewardEarned) { ShowAd(std::move(userRewardEarned)); }
};

class AppOpenAd : public FullScreenAd {
 public:
  explicit AppOpenAd(std::string adUnitId) : FullScreenAd(AdFormat::AppOpen, std::move(adUnitId)) {}
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback<AppOpenAd> callBack);
  void Show() { ShowAd(nullptr); }
};

}  // namespace Platform::Ads
