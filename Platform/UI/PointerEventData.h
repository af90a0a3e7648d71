#pragma once
#include "Platform/Core/Vector2.h"

namespace Platform {

class GameObject;

// The kinds of pointer event, for EventTrigger entries.
enum class EventTriggerType {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  InitializePotentialDrag,
  BeginDrag,
  Drag,
  EndDrag,
  Scroll,
};

// What a pointer event handler is told. Positions are screen pixels, origin bottom left. The
// object pointers are valid only during the call that receives them.
struct PointerEventData {
  Vector2 position;
  // Movement since the previous event of this pointer.
  Vector2 delta;
  Vector2 pressPosition;
  // Scroll events: wheel steps, y up.
  Vector2 scrollDelta;

  // The topmost object under the pointer now.
  GameObject* pointerCurrentRaycast = nullptr;
  // The object the pointer is over (the one that took the enter event).
  GameObject* pointerEnter = nullptr;
  // The object that took the press (the pointer-down or else the click handler), and the
  // object that was hit when pressing.
  GameObject* pointerPress = nullptr;
  GameObject* rawPointerPress = nullptr;
  // The object that takes the drag.
  GameObject* pointerDrag = nullptr;

  bool dragging = false;
  // A press that can still become a click (no drag has begun).
  bool eligibleForClick = false;
  // A drag begins only after the pointer moved this far; a handler of the potential-drag event
  // may switch that off to drag at once (a slider).
  bool useDragThreshold = true;
  int clickCount = 0;
  // Real time of the last click, seconds.
  double clickTime = 0;

  // Set by a handler that has dealt with the event.
  bool used = false;
  void Use() { used = true; }
};

}  // namespace Platform
