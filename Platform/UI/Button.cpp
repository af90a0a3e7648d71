/*
 * Sends pointer clicks through the public Click, so both pass the same active and interactable
 * check before onClick; adds no template fields beyond Selectable's.
 */
#include "Platform/UI/Button.h"

namespace Platform {

void Button::Click() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) { Click(); }

const FieldTable& Button::Fields() {
  static const RecordFields<Button> table = RecordFields<Button>().Base<Selectable>(Selectable::Fields());
  return table;
}

}  // namespace Platform
