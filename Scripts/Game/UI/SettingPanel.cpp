/*
 * Runs the settings menu: each show looks up the three switch buttons and draws their state, and a
 * press either closes the panel, swaps it for the gift panel or goes to SettingSwitch, which owns
 * the change and the saving.
 */
#include "Scripts/Game/UI/SettingPanel.h"

#include "Platform/UI/Button.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/UI/GiftPanel.h"
#include "Scripts/Game/UI/SettingSwitch.h"

void SettingPanel::ShowMe() {
  musicBtn = GetControl<Platform::Button>(SettingSwitch::kMusicBtn);
  soundBtn = GetControl<Platform::Button>(SettingSwitch::kSoundBtn);
  shakeBtn = GetControl<Platform::Button>(SettingSwitch::kShakeBtn);
  // Must follow the lookups above, since SwitchButton only returns the stored references.
  for (const char* name : {SettingSwitch::kMusicBtn, SettingSwitch::kSoundBtn, SettingSwitch::kShakeBtn})
    SettingSwitch::ShowOff(name, SwitchButton(name));
}

void SettingPanel::ClickBtn(const std::string& btnName) {
  BasePanel::ClickBtn(btnName);
  if (btnName == "closeBtn") {
    UIMgr::Instance()->HidePanel<SettingPanel>();
  } else if (btnName == "giftBtn") {
    UIMgr::Instance()->HidePanel<SettingPanel>();
    UIMgr::Instance()->ShowPanel<GiftPanel>(E_UILayer::Middle);
  } else if (SettingSwitch::IsSwitch(btnName)) {
    SettingSwitch::Press(btnName, SwitchButton(btnName));
  }
}

// Null for any other name; ShowOff then leaves the picture alone.
Platform::Button* SettingPanel::SwitchButton(const std::string& btnName) const {
  if (btnName == SettingSwitch::kMusicBtn) return musicBtn.Get();
  if (btnName == SettingSwitch::kSoundBtn) return soundBtn.Get();
  if (btnName == SettingSwitch::kShakeBtn) return shakeBtn.Get();
  return nullptr;
}
