#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/PointerHandlers.h"

namespace Platform {

// Base of the controls: whether it responds (its own flag and the canvas groups above it), its
// pressed state, and a press feedback that scales it (and its children) while pressed.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable, and no canvas group above turns interaction off.
  bool IsInteractable() const;
  // The finger went down on it and has not come up.
  bool isPressed() const { return pressed_; }

  // Drawn this much smaller while pressed (1: no feedback).
  float pressedScale = 1;
  // The scale the drawing applies now.
  float DrawScale() const { return pressed_ && IsInteractable() ? pressedScale : 1; }

  Graphic* targetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void Awake() override;
  void OnDisable() override { pressed_ = false; }
  bool WantsFrameCalls() const override { return false; }

  // The fields templates set.
  static const FieldTable& Fields();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  WeakRef<Graphic> targetGraphic_;
};

}  // namespace Platform
