#pragma once
#include "Scripts/Framework/UI/BasePanel.h"

// Shown when the game is lost: score, best score, restart and continue.
class FailPanel : public BasePanel {
 public:
  void ShowMe() override {}
  void HideMe() override {}
};
