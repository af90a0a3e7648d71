#pragma once
// The three switches of the pause and settings panels, pressed through a panel's click handler.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/Prefs/PlayerPrefs.h"
#include "Platform/UI/Button.h"
#include "Scripts/Framework/UI/BasePanel.h"
#include "Scripts/Game/Data/GameDataMgr.h"

namespace switchtest {

struct Switch {
  const char* button;
  bool PlayerGeneralData::*field;
};

inline const std::vector<Switch>& Switches() {
  static const std::vector<Switch> all = {{"musicBtn", &PlayerGeneralData::isMusic},
                                          {"soundBtn", &PlayerGeneralData::isSound},
                                          {"shakeBtn", &PlayerGeneralData::isShake}};
  return all;
}

// What the next start of the app would load.
inline PlayerGeneralData Stored() {
  Platform::PlayerPrefs::Close();
  PlayerGeneralData record;
  record.Load();
  return record;
}

// An error about a missing control or a broken template was logged. (The lobby's first entry
// logs that there is no old save to import; that one is not ours.)
inline bool PanelErrorIn(const std::vector<std::string>& errors) {
  for (const std::string& line : errors)
    if (line.find("不存在") != std::string::npos || line.find("Template") != std::string::npos) return true;
  return false;
}

// The button's "off" child is showing.
inline bool OffShown(const BasePanel& panel, const std::string& button) {
  Platform::Button* control = panel.GetControl<Platform::Button>(button);
  if (!control) return false;
  Platform::Transform* off = control->transform()->Find("off");
  return off && off->gameObject()->activeSelf();
}

// Presses each switch twice and checks after each press the record, the "off" child and that
// the press reached the store: an unsaved mark set before the press is stored with it.
inline void PressEachSwitchTwice(
    BasePanel& panel, const std::function<void()>& settle = [] {}) {
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  int mark = 500;
  for (const Switch& s : Switches()) {
    SCOPED_TRACE(s.button);
    const bool before = record.*s.field;
    for (int press = 1; press <= 2; ++press) {
      SCOPED_TRACE(press);
      record.watermelonnum = ++mark;
      panel.ClickBtn(s.button);
      settle();
      const bool now = press == 1 ? !before : before;
      EXPECT_EQ(record.*s.field, now);
      EXPECT_EQ(OffShown(panel, s.button), !now);
      const PlayerGeneralData stored = Stored();
      EXPECT_EQ(stored.*s.field, now);
      EXPECT_EQ(stored.watermelonnum, mark) << "this press saved the record";
    }
  }
}

}  // namespace switchtest
