#pragma once
#include <string>

#include "Scripts/Framework/UI/BasePanel.h"

// The pause menu over a stopped game: continue, new game, home and the three switches.
class PausePanel : public BasePanel {
 public:
  void ShowMe() override {}
  void HideMe() override {}
  void ClickBtn(const std::string& btnName) override { BasePanel::ClickBtn(btnName); }
};
