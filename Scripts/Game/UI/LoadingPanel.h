#pragma once
#include <vector>

#include "Platform/Core/Routine.h"
#include "Platform/Core/Transform.h"
#include "Platform/Core/WeakRef.h"
#include "Scripts/Framework/UI/BasePanel.h"

// The start-up screen. It closes at the later of two moments: 4 s after it was shown, and the
// lobby's entry; whichever comes second closes it. Until its template exists it draws itself:
// the title over a warm background and a slowly turning ring of fruit-coloured dots.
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
  Platform::WeakRef<Platform::Transform> ring;
  Platform::WeakRef<Platform::Transform> heart;
  std::vector<Platform::WeakRef<Platform::Transform>> dots;
};
