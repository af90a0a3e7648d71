#pragma once
#include <string>

#include "Platform/Core/WeakRef.h"
#include "Scripts/Framework/UI/BasePanel.h"

namespace Platform {
class Button;
class Text;
}  // namespace Platform

// The lobby: best score, watermelon count, the two play buttons, skins and settings. When its
// object is made it fits the layout to the screen's aspect ratio and picks the fruit scale the
// battle uses; once per run, on a show, it offers a locked theme by opening the skin panel. Its
// layout is the template "MainPanel" of the bundle "ui".
class MainPanel : public BasePanel {
 public:
  void Awake() override;
  void ShowMe() override;
  void HideMe() override {}
  void ClickBtn(const std::string& btnName) override;

 private:
  void FitToScreen();
  void OfferSkinOnce();
  void StartGame(int mode);

  // Control "bestText".
  Platform::WeakRef<Platform::Text> bestscoreText;
  // Control "watermelonText".
  Platform::WeakRef<Platform::Text> watermelonText;
  // Controls "classicalBtn", "challengeBtn", "skinBtn", "settingBtn".
  Platform::WeakRef<Platform::Button> classicBtn;
  Platform::WeakRef<Platform::Button> challengeBtn;
  Platform::WeakRef<Platform::Button> skinBtn;
  Platform::WeakRef<Platform::Button> settingBtn;
};
