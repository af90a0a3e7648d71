/*
 * Turns each kind of animation into a getter, a setter and an end value, all carried as Vector3,
 * and hands them to the current TweenSystem to run. The factories differ in which property their
 * lambdas read and write, and all of them end in Make, which does the shared checks. Single
 * numbers, such as an angle or an opacity, travel in x with y and z at 0. No start value is read
 * here: the system calls the getter when the tween starts.
 */
#include "Platform/Tween/Tween.h"

#include "Platform/Core/Transform.h"
#include "Platform/Tween/TweenSystem.h"

namespace Platform {
TweenHandle Tween::Make(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                        Vector3 end, float duration, bool shortestAngle) {
  TweenSystem* system = TweenSystem::Current();
  // Any missing piece gives an inactive handle, so callers can chain setters on the result without
  // checking it.
  if (!system || !target || !getter || !setter) return {};
  return system->Create(target, std::move(getter), std::move(setter), end, duration, shortestAngle);
}

TweenHandle Tween::To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float end,
                      float duration) {
  // Checked before wrapping: the lambdas below are never empty, so they would pass Make's check
  // even around an empty function.
  if (!getter || !setter) return {};
  return Make(
      target,
      [getter = std::move(getter)] {
        return Vector3{getter(), 0, 0};
      },
      [setter = std::move(setter)](Vector3 value) { setter(value.x); }, {end, 0, 0}, duration);
}

TweenHandle Tween::To(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                      float duration) {
  return Make(target, std::move(getter), std::move(setter), end, duration);
}

// The transform tweens capture the raw transform: a tween only calls its setter while its
// target is alive.
TweenHandle Tween::Scale(Transform* target, Vector3 end, float duration) {
  return Make(
      target, [target] { return target->localScale(); }, [target](Vector3 v) { target->SetLocalScale(v); }, end,
      duration);
}

TweenHandle Tween::Scale(Transform* target, float end, float duration) {
  return Scale(target, Vector3{end, end, end}, duration);
}

// Fast takes the short way round: from 350 to 10 the change is 20, so the setter is driven up to
// 370 rather than back down through 180.
TweenHandle Tween::Rotate(Transform* target, float endDegrees, float duration, RotateMode mode) {
  return Make(
      target,
      [target] {
        return Vector3{target->rotation(), 0, 0};
      },
      [target](Vector3 v) { target->SetRotation(v.x); }, {endDegrees, 0, 0}, duration, mode == RotateMode::Fast);
}

TweenHandle Tween::LocalRotate(Transform* target, float endDegrees, float duration, RotateMode mode) {
  return Make(
      target,
      [target] {
        return Vector3{target->localRotation(), 0, 0};
      },
      [target](Vector3 v) { target->SetLocalRotation(v.x); }, {endDegrees, 0, 0}, duration, mode == RotateMode::Fast);
}

TweenHandle Tween::Move(Transform* target, Vector3 end, float duration) {
  return Make(
      target, [target] { return target->position(); }, [target](Vector3 v) { target->SetPosition(v); }, end, duration);
}

TweenHandle Tween::LocalMove(Transform* target, Vector3 end, float duration) {
  return Make(
      target, [target] { return target->localPosition(); }, [target](Vector3 v) { target->SetLocalPosition(v); }, end,
      duration);
}

TweenHandle Tween::Fade(Object* owner, IAlphaTarget* target, float endAlpha, float duration) {
  // The tween follows the owner's life, not this pointer's, so the alpha target must stay valid
  // for as long as the owner does.
  if (!target) return {};
  return Make(
      owner,
      [target] {
        return Vector3{target->alpha(), 0, 0};
      },
      [target](Vector3 v) { target->SetAlpha(v.x); }, {endAlpha, 0, 0}, duration);
}

int Tween::Kill(const Object* target, bool complete) {
  TweenSystem* system = TweenSystem::Current();
  return system ? system->Kill(target, complete) : 0;
}

int Tween::Complete(const Object* target) { return Kill(target, true); }

}  // namespace Platform
