#pragma once
#include "Scripts/Framework/UI/BasePanel.h"

// The play field. For now it only takes the battle from set-up to play; the board, the
// aiming and the drops arrive with the play field itself.
class BattlePanel : public BasePanel {
 public:
  void ShowMe() override;
  void HideMe() override;

 private:
  void Init();
  void Restart();
};
