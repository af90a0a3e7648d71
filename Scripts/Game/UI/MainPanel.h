#pragma once
#include "Scripts/Framework/UI/BasePanel.h"

// The lobby: best score, watermelon count, the two play buttons, skins and settings.
class MainPanel : public BasePanel {
 public:
  void ShowMe() override {}
  void HideMe() override {}
};
