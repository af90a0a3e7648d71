#pragma once
#include <string>

#include "Platform/Core/WeakRef.h"
#include "Platform/UI/PointerHandlers.h"
#include "Scripts/Framework/UI/BasePanel.h"

namespace Platform {
class Button;
class Image;
class Transform;
}  // namespace Platform

// The pause menu over a stopped game: continue, new game, home and the three switches. Its
// frame pops in and its backdrop fades in on real time, since the game stands at time scale 0.
// Hidden, not destroyed, so each opening reuses the same object.
class PausePanel : public BasePanel, public Platform::IBackKeyHandler {
 public:
  // The back key continues the game.
  void OnBackKey() override { ClickBtn("continueBtn"); }
  static constexpr float kFrameSeconds = 0.3f;
  static constexpr float kBackdropSeconds = 0.1f;
  static constexpr float kBackdropAlpha = 0.98f;
  // Where the frame starts each opening from.
  static constexpr float kClosedScale = 0.8f;

  void Awake() override;
  void ShowMe() override;
  void HideMe() override;
  void ClickBtn(const std::string& btnName) override;

  Platform::WeakRef<Platform::Button> musicBtn;
  Platform::WeakRef<Platform::Button> soundBtn;
  Platform::WeakRef<Platform::Button> shakeBtn;
  // The frame, child "bg".
  Platform::WeakRef<Platform::Transform> bg;
  // The dimming backdrop: the image on the panel object itself.
  Platform::WeakRef<Platform::Image> bgImg;

 private:
  Platform::Button* SwitchButton(const std::string& btnName) const;
};
