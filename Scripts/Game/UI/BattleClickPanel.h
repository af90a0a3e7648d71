#pragma once
#include "Platform/Core/Component.h"
#include "Platform/UI/PointerHandlers.h"

// The finger area over the play field. A press raises E_PointDown and the release E_PointUp;
// 400 ms of game time after the release the area takes presses again and, while the battle is
// playing, asks for the next fruit with E_PointEnd. Going to the background or losing focus
// counts as a release, so a held fruit is dropped.
class BattleClickPanel : public Platform::Component,
                         public Platform::IPointerDownHandler,
                         public Platform::IPointerUpHandler {
 public:
  // Game time between a release and the next accepted press.
  static constexpr int kRearmMs = 400;

  void OnPointerDown(Platform::PointerEventData& eventData) override;
  void OnPointerUp(Platform::PointerEventData& eventData) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool hasFocus) override;

  // Forgets a press in progress (a new board), with its pending re-arm: a re-arm left frozen by
  // a loss would otherwise end early into the next board's drops and shorten their 400 ms.
  void Init();
  void PointDown();
  void PointUp();

  bool isDown = false;
  bool isUp = false;

 private:
  // The timer of the re-arm under way; 0 for none.
  int rearmTimer = 0;
};
