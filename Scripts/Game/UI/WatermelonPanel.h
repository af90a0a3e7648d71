#pragma once
#include <string>

#include "Platform/Core/Routine.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/Framework/UI/BasePanel.h"

// The celebration of a watermelon: "gotmelon", the watermelon of the current theme popping up
// over a turning shine, "Watermelon!" with the player's count of them and a burst of confetti,
// gone 5 s of scaled time after each show (so it waits while the game is
// paused or lost). A show within those 5 s pops it again and adds its own removal; the first
// removal destroys the panel. It catches no taps (a canvas group on its root lets them all
// through), so play and the pause and fail menus under it answer. Its layout is the template
// "WatermelonPanel" of the bundle "ui".
class WatermelonPanel : public BasePanel {
 public:
  static constexpr float kShowSeconds = 5;
  static constexpr float kPopSeconds = 0.5f;
  // One whole turn of the shine.
  static constexpr float kShineTurnSeconds = 10;

  // Control "watermelonImg".
  Platform::WeakRef<Platform::Image> watermelonImg;
  // Control "shine".
  Platform::WeakRef<Platform::Image> shineImg;
  // Control "countText": how many watermelons the player has made, this one included.
  Platform::WeakRef<Platform::Text> countText;

  void ShowMe() override;
  void HideMe() override;
  void Update() override;

  // The count as shown: "x3".
  static std::string CountLabel(int watermelons);

 private:
  Platform::Routine HideLater();
  // Throws the confetti of the child "confetti" again from the start.
  void ThrowConfetti();
  void ShowCount();

  // The count the text shows; the merge adds this watermelon after the panel is asked for, so
  // the text follows the record while the panel is up.
  int shownCount = -1;
};
