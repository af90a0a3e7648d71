#pragma once
#include <string>

#include "Platform/Core/Component.h"

// Base of every panel: the UI manager calls ShowMe and HideMe; a panel adds its event listeners
// in ShowMe and removes the same ones in HideMe, so a hidden panel hears nothing.
class BasePanel : public Platform::Component {
 public:
  virtual void ShowMe() = 0;
  virtual void HideMe() = 0;
  virtual void ClickBtn(const std::string& /*btnName*/) {}
  virtual void SliderValueChange(const std::string& /*sliderName*/, float /*value*/) {}
  virtual void ToggleValueChange(const std::string& /*sliderName*/, bool /*value*/) {}

  bool WantsFrameCalls() const override { return true; }
};
