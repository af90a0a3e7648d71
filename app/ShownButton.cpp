/*
 * Finds the button a click should reach by walking the UI layers from bottom to top and letting
 * later matches replace earlier ones.
 */
#include "ShownButton.h"

#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/UI/Button.h"
#include "Scripts/Framework/UI/UIMgr.h"

Platform::Button* ShownButton::Find(const std::string& name) {
  Platform::Button* target = nullptr;
  UIMgr& ui = *UIMgr::Instance();
  std::vector<Platform::Button*> buttons;
  for (E_UILayer layer : {E_UILayer::Bottom, E_UILayer::Middle, E_UILayer::Top, E_UILayer::System}) {
    Platform::Transform* father = ui.GetLayerFather(layer);
    if (!father) continue;
    for (Platform::Transform* panel : father->children()) {
      // A hidden panel is skipped whole, so its buttons are never considered.
      if (!panel->gameObject()->activeInHierarchy()) continue;
      buttons.clear();
      panel->gameObject()->GetComponentsInChildren<Platform::Button>(buttons);
      // No early exit: with matches in Bottom and Top, the one in Top is returned.
      for (Platform::Button* button : buttons)
        if (button->name() == name && button->isActiveAndEnabled() && button->IsInteractable()) target = button;
    }
  }
  return target;
}
