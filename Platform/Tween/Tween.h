#pragma once
#include <concepts>
#include <functional>

#include "Platform/Core/Object.h"
#include "Platform/Core/Vector3.h"
#include "Platform/Tween/IAlphaTarget.h"
#include "Platform/Tween/TweenHandle.h"

namespace Platform {

class Transform;

// Fast: turns the short way round (never more than 180 degrees). FastBeyond360: turns the full
// difference, so -540 from 0 is one and a half turns clockwise.
enum class RotateMode { Fast, FastBeyond360 };

// Where tweens are made. A tween animates a value of a target object from the value it has when
// the tween starts to an end value over a duration, eased (OutQuad unless set otherwise), on
// scaled time unless SetUpdate(true). A tween whose target is destroyed stops silently.
// Tweens run in TweenSystem (after LateUpdate); without one, these make inactive handles.
class Tween {
 public:
  // Any float or vector of a target, through a getter and a setter (alpha, anchored position,
  // a volume...). The target is what Kill/Complete find the tween by and what ends it.
  static TweenHandle To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float end,
                        float duration);
  static TweenHandle To(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                        Vector3 end, float duration);

  // Local scale.
  static TweenHandle Scale(Transform* target, Vector3 end, float duration);
  static TweenHandle Scale(Transform* target, float end, float duration);
  // World and local z rotation, degrees.
  static TweenHandle Rotate(Transform* target, float endDegrees, float duration, RotateMode mode = RotateMode::Fast);
  static TweenHandle LocalRotate(Transform* target, float endDegrees, float duration,
                                 RotateMode mode = RotateMode::Fast);
  // World and local position.
  static TweenHandle Move(Transform* target, Vector3 end, float duration);
  static TweenHandle LocalMove(Transform* target, Vector3 end, float duration);
  // Opacity of anything that is both an Object and an IAlphaTarget.
  template <class T>
  requires std::derived_from<T, Object> && std::derived_from<T, IAlphaTarget>
  static TweenHandle Fade(T* target, float endAlpha, float duration) {
    return Fade(static_cast<Object*>(target), static_cast<IAlphaTarget*>(target), endAlpha, duration);
  }
  // The same for an alpha that lives apart from the object that owns it.
  static TweenHandle Fade(Object* owner, IAlphaTarget* target, float endAlpha, float duration);

  // Every tween of `target`: kill (optionally completing first), or complete. Returns how many.
  static int Kill(const Object* target, bool complete = false);
  static int Complete(const Object* target);

 private:
  static TweenHandle Make(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                          Vector3 end, float duration, bool shortestAngle = false);
};

}  // namespace Platform
