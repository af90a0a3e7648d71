#pragma once
#include <string>

#include "Platform/Core/WeakRef.h"
#include "Platform/UI/PointerHandlers.h"
#include "Scripts/Framework/UI/BasePanel.h"

namespace Platform {
class Button;
}

// The lobby's settings: the three switches, close, and the way to the gift wall. Hidden, not
// destroyed, so each opening reuses the same object.
class SettingPanel : public BasePanel, public Platform::IBackKeyHandler {
 public:
  // The back key closes the settings.
  void OnBackKey() override { ClickBtn("closeBtn"); }

  void ShowMe() override;
  void HideMe() override {}
  void ClickBtn(const std::string& btnName) override;

  Platform::WeakRef<Platform::Button> musicBtn;
  Platform::WeakRef<Platform::Button> soundBtn;
  Platform::WeakRef<Platform::Button> shakeBtn;

 private:
  Platform::Button* SwitchButton(const std::string& btnName) const;
};
