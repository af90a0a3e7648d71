#pragma once
#include <vector>

#include "Platform/Core/EngineSubsystem.h"
#include "Platform/Core/Input.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/UI/PointerEventData.h"

namespace Platform {

class Canvas;
class GameObject;

// Takes the frame's pointer events to the UI in frame step 3. Each event goes to the topmost
// graphic under the pointer that is a raycast target (later in drawing order wins; inactive
// objects, disabled graphics, groups that do not block raycasts and points clipped away by a
// RectMask2D are passed over), and from there up the hierarchy to the nearest handler:
//   down   -> IPointerDownHandler (the press); potential drag to the nearest IDragHandler
//   move   -> once past pixelDragThreshold: begin drag, then drag (a press elsewhere is let go
//             and can no longer click)
//   up     -> IPointerUpHandler on the press; a click when the up lands on the same click
//             handler and no drag took the press; end drag
//   scroll -> IScrollHandler; hover changes -> exit / enter
// The phone's back key goes to the topmost IBackKeyHandler. One event system per engine.
class EventSystem : public EngineSubsystem {
 public:
  EventSystem();
  ~EventSystem() override;

  // The engine's event system, or null.
  static EventSystem* current();
  // The engine's event system, added to the current engine on first call.
  static EventSystem* Ensure();

  // Screen pixels the pointer must move before a drag begins.
  float pixelDragThreshold = 10;

  void ProcessInput() override;
  // Delivers one pointer event now (the runner and tests; the host's go through Input).
  void HandlePointer(const PointerEvent& event);
  void HandleBackKey();

  // The object of the topmost raycast-target graphic under the screen point, or null.
  GameObject* RaycastTop(Vector2 screenPoint) const;
  // Every object hit, topmost first.
  void RaycastAll(Vector2 screenPoint, std::vector<GameObject*>& hits) const;
  bool IsPointerOverGameObject() const;

  // What the pointer holds now.
  GameObject* pressedObject() const { return press_.Get(); }
  GameObject* draggedObject() const { return dragging_ ? drag_.Get() : nullptr; }

 private:
  PointerEventData MakeData(GameObject* current) const;
  void KeepFromData(const PointerEventData& data);
  void Hover(GameObject* current, PointerEventData& data);
  void Down(Vector2 position);
  void Move(Vector2 position);
  void Up(Vector2 position);
  void Scroll(Vector2 position, Vector2 delta);

  bool down_ = false;
  Vector2 position_;
  Vector2 pressPosition_;
  Vector2 delta_;
  WeakRef<GameObject> enter_;
  WeakRef<GameObject> press_;
  WeakRef<GameObject> rawPress_;
  WeakRef<GameObject> drag_;
  WeakRef<GameObject> lastClicked_;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  bool useDragThreshold_ = true;
  int clickCount_ = 0;
  double clickTime_ = -1;
  mutable std::vector<Canvas*> canvases_;
  std::vector<PointerEvent> events_;
};

}  // namespace Platform
