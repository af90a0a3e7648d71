#pragma once
#include <string>

#include "Platform/Core/WeakRef.h"
#include "Scripts/Framework/UI/BasePanel.h"

namespace Platform {
class Text;
}

// Shown when the game is lost: the score, the best score, restart and continue.
class FailPanel : public BasePanel {
 public:
  void ShowMe() override;
  void HideMe() override {}
  void ClickBtn(const std::string& btnName) override;

 private:
  Platform::WeakRef<Platform::Text> scoreText;
  Platform::WeakRef<Platform::Text> bestscoreText;
};
