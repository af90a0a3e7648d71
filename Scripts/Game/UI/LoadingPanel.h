#pragma once
#include "Platform/Core/Routine.h"
#include "Scripts/Framework/UI/BasePanel.h"

// The start-up screen. It closes at the later of two moments: 4 s after it was shown, and the
// lobby's entry; whichever comes second closes it.
class LoadingPanel : public BasePanel {
 public:
  void ShowMe() override;
  void HideMe() override {}
  // The lobby's half of the rendezvous.
  void LoadingComplete();
  void EnterGame();

  bool isLoadingCompleted = false;

 private:
  Platform::Routine Loading();
};
