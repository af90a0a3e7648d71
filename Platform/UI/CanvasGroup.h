#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"

namespace Platform {

// Settings for a whole subtree of the UI: its alpha (multiplied into every graphic below),
// whether its controls respond, and whether its graphics catch the pointer at all.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  bool WantsFrameCalls() const override { return false; }

  // The fields templates set.
  static const FieldTable& Fields();
};

}  // namespace Platform
