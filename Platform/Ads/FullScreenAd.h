#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Platform/Ads/AdTypes.h"

namespace Platform::Ads {

class AdNetwork;

// Loads complete on a later frame with the ad or an error, never both and never inside the call.
template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad>, OptionalError)>;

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
  // Asks the network in use for an ad of `format`; `callBack` gets it as an `Ad`.
  template <class Ad>
  static void LoadAs(AdFormat format, const std::string& adUnitId, LoadCallback<Ad> callBack) {
    if (!callBack) return;
    LoadAny(format, adUnitId, [callBack = std::move(callBack)](std::shared_ptr<FullScreenAd> ad, OptionalError error) {
      callBack(std::static_pointer_cast<Ad>(std::move(ad)), std::move(error));
    });
  }

 private:
  friend class AdNetwork;
  static void LoadAny(AdFormat format, const std::string& adUnitId, LoadCallback<FullScreenAd> callBack);
  AdFormat format_;
  std::string adUnitId_;
  bool shown_ = false;
  // Its opened and impression events have fired; a click counts only after them.
  bool opened_ = false;
  bool destroyed_ = false;
};

}  // namespace Platform::Ads
