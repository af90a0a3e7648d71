#pragma once
#include "Platform/Core/FieldTable.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/UIEvent.h"

namespace Platform {

// An on/off switch: a click flips it; its graphic (the checkmark) shows while on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn() const { return isOn_; }
  // Calls onValueChanged when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  UIEvent<bool> onValueChanged;

  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* graphic);

  void OnPointerClick(PointerEventData& eventData) override;

  // The fields templates set.
  static const FieldTable& Fields();

 private:
  void ShowState();

  bool isOn_ = true;
  WeakRef<Graphic> graphic_;
};

}  // namespace Platform
