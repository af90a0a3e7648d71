/*
 * Resolves a handle to its slot in the current TweenSystem afresh on every call, so a handle whose
 * tween has ended, or whose system is gone, finds nothing and the call has no effect. Setters
 * write straight into the slot and return the same handle for chaining.
 */
#include "Platform/Tween/TweenHandle.h"

#include <algorithm>

#include "Platform/Tween/TweenSystem.h"

namespace Platform {

bool TweenHandle::IsActive() const {
  TweenSystem* system = TweenSystem::Current();
  const TweenSystem::Slot* slot = system ? system->Find(*this) : nullptr;
  // A slot stays live until the system next visits it, even if its target is already destroyed, so
  // both are checked.
  return slot && slot->target;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (TweenSystem* system = TweenSystem::Current())
    if (TweenSystem::Slot* slot = system->Find(*this)) slot->ease = ease;
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
  if (TweenSystem* system = TweenSystem::Current())
    if (TweenSystem::Slot* slot = system->Find(*this)) {
      // 0 plays once, and any negative count becomes the endless -1.
      slot->loops = loops < 0 ? -1 : std::max(1, loops);
      slot->loopType = type;
    }
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  // Has no effect once the tween has started and its start value is read.
  if (TweenSystem* system = TweenSystem::Current())
    if (TweenSystem::Slot* slot = system->Find(*this); slot && !slot->started) slot->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle TweenHandle::SetUpdate(bool independentUpdate) const {
  if (TweenSystem* system = TweenSystem::Current())
    if (TweenSystem::Slot* slot = system->Find(*this)) slot->realTime = independentUpdate;
  return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  if (TweenSystem* system = TweenSystem::Current())
    if (TweenSystem::Slot* slot = system->Find(*this)) slot->onComplete = std::move(callback);
  return *this;
}

void TweenHandle::Kill(bool complete) const {
  TweenSystem* system = TweenSystem::Current();
  if (!system || !system->Find(*this)) return;
  // Raising depth_ holds off Compact while Finish runs the setter and callback, which may kill or
  // create tweens themselves.
  ++system->depth_;
  if (complete) {
    system->Finish(slot_);
  } else {
    system->Retire(system->slots_[slot_]);
  }
  if (--system->depth_ == 0) system->Compact();
}

void TweenHandle::Complete() const { Kill(true); }

}  // namespace Platform
