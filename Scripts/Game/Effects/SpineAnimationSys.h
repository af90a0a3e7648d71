#pragma once
#include <functional>
#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Spine/SkeletonGraphic.h"

// Drives the skeletal animation of a UI element: swaps its skeleton (data and material from the
// bundle "spine") and plays animations on track 0, reporting completion once to a callback. Every
// request but StopAnimation is ignored while the object is gone or inactive.
class SpineAnimationSys : public Platform::Component {
 public:
  static constexpr const char* kBundle = "spine";

  // The skeletal element on the same object, found when the object is created.
  Platform::WeakRef<Platform::SkeletonGraphic> skeletonGraphic;
  std::string curSpineName;
  std::string curAnimationName;
  // Run once when the next animation completes; may be empty.
  std::function<void()> complete;

  void Awake() override;

  // Loads "<spineName>_SkeletonData" and "<spineName>_Material", re-initialises the element with
  // them and plays `animationName`; ignored for the skeleton already shown.
  void UpdateAnimation(const std::string& spineName, const std::string& animationName, std::function<void()> action,
                       bool isLoop);
  // Plays `animationName` from the setup pose; ignored for the animation already playing.
  void PlayAnimation(const std::string& animationName, bool isLoop);
  // Plays `animationName` once and runs `action` when it completes.
  void PlayAnimation(const std::string& animationName, std::function<void()> action);
  void StopAnimation();

  bool WantsFrameCalls() const override { return false; }

  static const Platform::FieldTable& Fields();

 private:
  bool Usable() const;
  // Listens for the next completion on the element's animation state (once at a time).
  void Subscribe();
  void OnComplete();

  // The completion listener, 0 when none; and the state it was added to.
  int listenerId_ = 0;
  const Platform::AnimationState* listenedState_ = nullptr;
};
