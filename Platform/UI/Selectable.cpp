/*
 * Tracks whether a control responds and whether it is pressed. Pointer down sets the pressed state
 * if IsInteractable allows it; pointer up, disabling, or switching interaction off clears it, and
 * DrawScale reads it for the press feedback.
 */
#include "Platform/UI/Selectable.h"

#include "Platform/Core/GameObject.h"
#include "Platform/UI/CanvasGroup.h"

namespace Platform {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  // Otherwise a control switched off under the finger would look pressed again when switched back
  // on.
  if (!interactable) pressed_ = false;
}

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  // The walk starts at the control's own object, and a group that isn't active and enabled has no
  // say.
  for (const Transform* at = transform(); at; at = at->parent())
    for (const auto& c : at->gameObject()->components())
      if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
          group && group->isActiveAndEnabled() && !group->interactable)
        return false;
  return true;
}

void Selectable::Awake() {
  // A graphic assigned earlier is kept.
  if (!targetGraphic_) targetGraphic_ = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
  if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/) { pressed_ = false; }

const FieldTable& Selectable::Fields() {
  using S = Selectable;
  static const RecordFields<S> table = RecordFields<S>()
                                           .Add("interactable", &S::interactable, &S::SetInteractable)
                                           .Add("pressedScale", &S::pressedScale)
                                           .Add("targetGraphic", &S::targetGraphic, &S::SetTargetGraphic);
  return table;
}

}  // namespace Platform
