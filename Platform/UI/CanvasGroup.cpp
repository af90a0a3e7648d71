/*
 * Registers the group's three settings by name in a table that is built on the first call and
 * shared by later ones.
 */
#include "Platform/UI/CanvasGroup.h"

namespace Platform {
const FieldTable& CanvasGroup::Fields() {
  using G = CanvasGroup;
  static const RecordFields<G> table = RecordFields<G>()
                                           .Add("alpha", &G::alpha)
                                           .Add("interactable", &G::interactable)
                                           .Add("blocksRaycasts", &G::blocksRaycasts);
  return table;
}

}  // namespace Platform
