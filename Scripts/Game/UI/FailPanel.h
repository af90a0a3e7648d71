#pragma once
#include <string>

#include "Platform/Core/WeakRef.h"
#include "Scripts/Framework/UI/BasePanel.h"

namespace Platform {
class Text;
}

// Shown when the game is lost: the score, the best score, restart and continue. A score that
// beat the best stored before the loss is celebrated: the child "newBest" (a ribbon over a
// turning burst) pops up and keeps pulsing, on real time since the loss stops the game's clock.
class FailPanel : public BasePanel {
 public:
  static constexpr float kNewBestPopSeconds = 0.45f;
  // One whole turn of the burst behind the ribbon.
  static constexpr float kBurstTurnSeconds = 8;
  // The ribbon's pulse: one swell and back.
  static constexpr float kPulseSeconds = 0.7f;
  static constexpr float kPulseScale = 1.08f;

  void ShowMe() override;
  void HideMe() override {}
  void ClickBtn(const std::string& btnName) override;

 private:
  void CelebrateNewBest(bool isNewBest);

  Platform::WeakRef<Platform::Text> scoreText;
  Platform::WeakRef<Platform::Text> bestscoreText;
};
