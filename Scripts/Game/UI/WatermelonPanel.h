#pragma once
#include "Scripts/Framework/UI/BasePanel.h"

// The celebration shown when a watermelon is made.
class WatermelonPanel : public BasePanel {
 public:
  void ShowMe() override {}
  void HideMe() override {}
};
