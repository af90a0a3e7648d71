#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Platform/Ads/AdTypes.h"

namespace Platform::Ads {

// A banner slot at the bottom of the screen. It stays out of sight until Show; a load fires
// OnBannerAdLoaded or OnBannerAdLoadFailed on a later frame, and a shown loaded banner its
// impression and paid events. After Destroy nothing more is drawn or fired.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  // A banner view for the ad unit; the network draws it.
  static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
  BannerView(std::string adUnitId, AdSize size, AdPosition position)
      : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  std::function<void()> OnBannerAdLoaded;
  std::function<void(AdError)> OnBannerAdLoadFailed;
  AdEvents events;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  // Whether the loaded ad is a collapsible one (asked for with the extra "collapsible").
  bool IsCollapsible() const { return collapsible_; }

  const std::string& adUnitId() const { return adUnitId_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  bool isLoaded() const { return loaded_; }
  bool isVisible() const { return visible_ && !destroyed_; }
  bool isDestroyed() const { return destroyed_; }
  // Whether the network shows it tall now (a collapsible banner before it collapses).
  bool isExpanded() const { return expanded_; }

 private:
  friend class AdNetwork;
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  bool loaded_ = false;
  bool visible_ = false;
  bool destroyed_ = false;
  bool collapsible_ = false;
  bool expanded_ = false;
  bool impressionRecorded_ = false;
  // Counts loads, so a late result of an earlier load is not taken for the latest.
  int loadSerial_ = 0;
};

}  // namespace Platform::Ads
