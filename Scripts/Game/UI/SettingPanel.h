#pragma once
#include <string>

#include "Scripts/Framework/UI/BasePanel.h"

// The lobby's settings: the three switches and the way to the gift wall.
class SettingPanel : public BasePanel {
 public:
  void ShowMe() override {}
  void HideMe() override {}
  void ClickBtn(const std::string& btnName) override { BasePanel::ClickBtn(btnName); }
};
