#pragma once
#include <functional>

#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Core/WeakRef.h"

namespace Platform {
class GameObject;
class Image;
}  // namespace Platform

class FruitItem;

// The first classic battle's self-running demonstration: a fruit drops with the first hint, a
// second equal one drops onto it two seconds later with the second hint, and five seconds after
// that the guide removes itself with everything made inside it.
class Guide : public Platform::Component {
 public:
  static const Platform::FieldTable& Fields();
  static constexpr const char* kTemplate = "Guide";
  static constexpr const char* kBundle = "uicontrol";
  // Gravity scale that sends a demonstration fruit down.
  static constexpr float kDropGravity = 25;
  static constexpr int kFirstDropMs = 2000;
  static constexpr int kSecondDropMs = 5000;

  // Backdrop scale for a screen of width/height `input`: 1 up to 0.45, 0.9 from 0.625, linear
  // between.
  static float MapValue(float input);

  void Awake() override;
  bool WantsFrameCalls() const override { return false; }

  // Runs the demonstration; `action` runs once the guide has removed itself.
  void StartDrop(std::function<void()> action);

  Platform::WeakRef<Platform::Image> bgImg;
  Platform::WeakRef<FruitItem> newFruit1;
  Platform::WeakRef<FruitItem> newFruit2;
  Platform::WeakRef<Platform::GameObject> guide1;
  Platform::WeakRef<Platform::GameObject> guide2;
};
