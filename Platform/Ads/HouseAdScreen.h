#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Platform/Ads/AdTypes.h"
#include "Platform/Core/WeakRef.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class SpriteAtlas;
class Sprite;
class Text;
}  // namespace Platform

namespace Platform::Ads {

class BannerView;

// What the house network draws: a canvas of its own above every other (it survives scene
// loads) with the banner at the bottom edge and the full-screen ad, whose backdrop takes every
// touch while it is up. The creatives come from the atlas "AdAtlas" of the bundle "adcreative";
// without it the ads are plain panels with a line of text. A tap on a creative (not on its close
// mark or button) is a click on the ad.
class HouseAdScreen {
 public:
  // A tap on a creative; `promotion` names what it advertises.
  using Tapped = std::function<void(const std::string& promotion)>;

  static constexpr int kSortingOrder = 1000;
  static constexpr int kBannerCreatives = 3;
  static constexpr int kFullScreenCreatives = 4;
  // A tall collapsible banner, in canvas units.
  static constexpr float kExpandedBannerHeight = 640;

  HouseAdScreen(Tapped bannerTapped, Tapped adTapped);
  ~HouseAdScreen();
  HouseAdScreen(const HouseAdScreen&) = delete;
  HouseAdScreen& operator=(const HouseAdScreen&) = delete;

  // The banner now shown, or null for none; `collapse` is its close mark's action.
  void ShowBanner(const BannerView* view, std::function<void()> collapse);
  void ShowFullScreen(AdFormat format, int creative, std::function<void()> close);
  // Seconds left; the close button shows when `closable`.
  void SetCountdown(double secondsLeft, bool closable);
  void SetRewardEarned();
  void HideFullScreen();
  Button* CloseButton() const;
  // The banner's height on the canvas now (0 when none shows).
  float BannerHeight() const;

 private:
  bool Build();
  std::shared_ptr<Sprite> Creative(const std::string& name) const;

  WeakRef<GameObject> root_;
  WeakRef<RectTransform> banner_;
  WeakRef<Image> bannerArt_;
  WeakRef<Text> bannerLabel_;
  WeakRef<Button> bannerClose_;
  WeakRef<GameObject> fullScreen_;
  WeakRef<Image> fullArt_;
  WeakRef<Text> fullLabel_;
  WeakRef<Text> countdown_;
  WeakRef<Button> close_;
  std::shared_ptr<SpriteAtlas> atlas_;
  bool atlasTried_ = false;
  // The banner view drawn now, and the creative it got.
  const BannerView* bannerShown_ = nullptr;
  int bannerCreative_ = 0;
  int bannersShown_ = 0;
  std::function<void()> collapse_;
  std::function<void()> closeFullScreen_;
  Tapped bannerTapped_;
  Tapped adTapped_;
  // What the banner and the full-screen ad shown now advertise.
  std::string bannerPromotion_;
  std::string fullPromotion_;
  AdFormat fullFormat_ = AdFormat::Interstitial;
};

}  // namespace Platform::Ads
