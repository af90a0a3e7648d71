#pragma once
#include "Platform/Core/FieldTable.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/UIEvent.h"

namespace Platform {

// A control that calls its onClick listeners when clicked (down and up on it, no drag between)
// while active and interactable. It shrinks a little while pressed.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Button() { pressedScale = 0.95f; }

  UIEvent<> onClick;

  // A click as the pointer would give it: nothing when inactive or not interactable.
  void Click();
  void OnPointerClick(PointerEventData& eventData) override;

  // The fields templates set.
  static const FieldTable& Fields();
};

}  // namespace Platform
