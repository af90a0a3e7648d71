/*
 * Every change of state ends in ShowState, which enables the graphic to match isOn_. Clicks go
 * through SetIsOn and notify listeners; the field table uses the silent setter, so filling in a
 * template calls none.
 */
#include "Platform/UI/Toggle.h"

namespace Platform {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  // Runs last, so listeners already see the new state and graphic.
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowState();
}

void Toggle::ShowState() {
  if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

const FieldTable& Toggle::Fields() {
  using T = Toggle;
  static const RecordFields<T> table = RecordFields<T>()
                                           .Base<Selectable>(Selectable::Fields())
                                           .Add("graphic", &T::graphic, &T::SetGraphic)
                                           .Add("isOn", &T::isOn, &T::SetIsOnWithoutNotify);
  return table;
}

}  // namespace Platform
