#include "Platform/UI/Button.h"

namespace Platform {

void Button::Click() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) { Click(); }

}  // namespace Platform
