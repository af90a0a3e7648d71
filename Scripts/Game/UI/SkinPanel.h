#pragma once
#include <string>

#include "Scripts/Framework/UI/BasePanel.h"

// Fruit themes and backgrounds: look through them, unlock by a rewarded video, pick one.
class SkinPanel : public BasePanel {
 public:
  void ShowMe() override {}
  void HideMe() override {}
  void ClickBtn(const std::string& btnName) override { BasePanel::ClickBtn(btnName); }
};
