/*
 * Turns pointer, pause and focus events into one press, one release and a delayed re-arm, sent
 * through the event center. isDown stays set from the press until the re-arm timer fires, so a
 * press during that wait is dropped.
 */
#include "Scripts/Game/UI/BattleClickPanel.h"

#include "Platform/Core/WeakRef.h"
#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "Scripts/Framework/Timer/TimerMgr.h"
#include "Scripts/Game/Battle/BattleMgr.h"

void BattleClickPanel::OnPointerDown(Platform::PointerEventData& eventData) {
  (void)eventData;
  PointDown();
}

void BattleClickPanel::OnPointerUp(Platform::PointerEventData& eventData) {
  (void)eventData;
  PointUp();
}

void BattleClickPanel::OnApplicationPause(bool paused) {
  if (paused) PointUp();
}

void BattleClickPanel::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) PointUp();
}

void BattleClickPanel::Init() {
  isDown = false;
  isUp = false;
  if (rearmTimer != 0) TimerMgr::Instance()->RemoveTimer(rearmTimer);
  rearmTimer = 0;
}

void BattleClickPanel::PointDown() {
  if (isDown) return;
  isDown = true;
  EventCenter::Instance()->EventTrigger(E_EventType::E_PointDown);
}

void BattleClickPanel::PointUp() {
  // Without a press there is nothing to release, and isUp stops a second release when a pause and
  // a loss of focus come together.
  if (!isDown || isUp) return;
  isUp = true;
  EventCenter::Instance()->EventTrigger(E_EventType::E_PointUp);
  // Weak, because the timer can outlive the panel.
  Platform::WeakRef<BattleClickPanel> self = this;
  rearmTimer = TimerMgr::Instance()->CreateTimer(false, kRearmMs, [self] {
    BattleClickPanel* panel = self.Get();
    if (!panel) return;
    panel->rearmTimer = 0;
    panel->isDown = false;
    panel->isUp = false;
    // The area is armed again whatever the battle's state; only the request for the next fruit
    // depends on it.
    if (BattleMgr::Instance()->CurState() == E_GameState::Playing)
      EventCenter::Instance()->EventTrigger(E_EventType::E_PointEnd);
  });
}
