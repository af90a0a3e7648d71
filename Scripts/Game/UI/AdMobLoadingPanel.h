#pragma once
#include <functional>

#include "Platform/Ads/AdTypes.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Tween/TweenHandle.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/Framework/UI/BasePanel.h"

// The wait for a rewarded ad that was not loaded when the player asked: a spinner and "please
// wait" until the ad manager reports a load (then the ad is shown and its reward goes to the
// callback of Init) or that the wait ran out (then "no video" and a confirm button that closes
// the panel). Once it has asked for the ad it listens no more, so a later preload cannot show a
// second ad or pay twice, and it closes when that ad has closed.
class AdMobLoadingPanel : public BasePanel {
 public:
  using SuccessAction = std::function<void(const Platform::Ads::Reward&)>;

  void Init(SuccessAction cb) { successAction = std::move(cb); }
  void ShowMe() override;
  void HideMe() override;
  void Update() override;
  void ClickBtn(const std::string& btnName) override;
  void LoadFailed();
  void LoadSuccess();

  Platform::WeakRef<Platform::Text> tipsText;
  Platform::WeakRef<Platform::Image> loadImg;
  Platform::WeakRef<Platform::Button> confirmBtn;
  Platform::TweenHandle tween;
  SuccessAction successAction;

  static constexpr const char* kWaitText = "<size=73>Please wait a bit</size>\nThe video ad will play soon";
  static constexpr const char* kNoVideoText = "<size=73>No video to play</size>";

 private:
  void Listen(bool on);
  void StopSpin();
  bool listening = false;
  // The ad has been asked for; the panel closes when it is off the screen.
  bool askedForAd = false;
};
