#pragma once
#include "Platform/Core/Routine.h"
#include "Platform/Core/Transform.h"
#include "Platform/Core/WeakRef.h"
#include "Scripts/Framework/UI/BasePanel.h"

// The start-up screen: the logo, gently breathing, over a warm ground and a turning spinner; no
// progress. It closes at the later of two moments, 4 s after it was shown and the lobby's entry:
// whichever comes second closes it.
class LoadingPanel : public BasePanel {
 public:
  void Awake() override;
  void Update() override;
  void ShowMe() override;
  void HideMe() override {}
  // The lobby's half of the rendezvous.
  void LoadingComplete();
  void EnterGame();

  bool isLoadingCompleted = false;

 private:
  Platform::Routine Loading();

  // Real seconds since shown, for the animation.
  float shownFor = 0;
  Platform::WeakRef<Platform::Transform> logo;
  Platform::WeakRef<Platform::Transform> spinner;
};
