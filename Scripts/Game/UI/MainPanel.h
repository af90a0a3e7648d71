#pragma once
#include <string>

#include "Platform/Core/WeakRef.h"
#include "Platform/UI/Text.h"
#include "Scripts/Framework/UI/BasePanel.h"

// The lobby: best score, watermelon count, the two play buttons, skins and settings. Until its
// template exists it draws a plain stand-in: the title, the best score and the two play buttons
// "classicalBtn" and "challengeBtn".
class MainPanel : public BasePanel {
 public:
  void Awake() override;
  void ShowMe() override;
  void HideMe() override {}
  void ClickBtn(const std::string& btnName) override;

 private:
  Platform::WeakRef<Platform::Text> bestText;
};
