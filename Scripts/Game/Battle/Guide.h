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
// that the guide removes itself with everything made inside it. A hand plays the finger: it
// lifts off the first fruit as it drops, presses on the second where the player's own fruit
// waits, slides it over the first and lifts as it drops. What is left of the demonstration's
// fruits goes in a puff of juice.
class Guide : public Platform::Component {
 public:
  static const Platform::FieldTable& Fields();
  static constexpr const char* kTemplate = "Guide";
  static constexpr const char* kBundle = "uicontrol";
  // Gravity scale that sends a demonstration fruit down.
  static constexpr float kDropGravity = 25;
  static constexpr int kFirstDropMs = 2000;
  static constexpr int kSecondDropMs = 5000;
  // The hand's moves, in seconds of game time from the start: it lifts off the first fruit, goes
  // to the second, presses, slides it over the first drop point, and lifts when it drops.
  static constexpr float kLiftSeconds = 0.15f;
  static constexpr float kReachAt = 0.35f;
  static constexpr float kReachSeconds = 0.55f;
  static constexpr float kPressAt = 1.0f;
  static constexpr float kSlideAt = 1.2f;
  static constexpr float kSlideSeconds = 0.6f;
  static constexpr float kHandFadeSeconds = 0.4f;
  // The hand's size while it presses, against 1 while it hovers.
  static constexpr float kPressedScale = 0.82f;

  // Backdrop scale for a screen of width/height `input`: 1 up to 0.45, 0.9 from 0.625, linear
  // between.
  static float MapValue(float input);

  void Awake() override;
  bool WantsFrameCalls() const override { return false; }

  // Puts both demonstration fruits at world height `y`, where the player's own fruit waits (the
  // play field places its waiting fruit for the screen's shape); the hand follows them.
  void SetDropHeight(float y);
  // Runs the demonstration; `action` runs once the guide has removed itself.
  void StartDrop(std::function<void()> action);

  Platform::WeakRef<Platform::Image> bgImg;
  Platform::WeakRef<FruitItem> newFruit1;
  Platform::WeakRef<FruitItem> newFruit2;
  Platform::WeakRef<Platform::GameObject> guide1;
  Platform::WeakRef<Platform::GameObject> guide2;
  // The demonstrating finger; its pivot is the fingertip.
  Platform::WeakRef<Platform::Image> hand;

 private:
  // Sets the hand's moves going; they run on their own on game time.
  void PlayHand();
  // Every demonstration fruit still showing leaves in a burst of its juice.
  void PuffFruits();
};
