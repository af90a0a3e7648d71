/*
 * Keeps tweens in reusable slots and moves each live one forward once per LateStep. Create fills a
 * slot and appends its index to order_; Advance uses up the delay, lets Begin read the start
 * value, then writes eased values until Finish sets the exact end and calls the callback. Ending a
 * tween only marks its slot through Retire; Compact clears and frees such slots once depth_ is
 * back to 0. That delay matters because getters, setters and callbacks may create or end tweens
 * while a pass is running.
 */
#include "Platform/Tween/TweenSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Time.h"

namespace Platform {
namespace {
TweenSystem* current = nullptr;
// Handles carry the id of the system that made them; 0 is no system.
uint32_t nextSystemId = 1;
// A loop that is this close to its end has ended: frame times are rounded to floats, and a
// one-second tween must end on the sixtieth frame of 1/60 s, not the sixty-first.
constexpr double kEndTolerance = 1e-5;
}  // namespace

TweenSystem::TweenSystem() : id_(nextSystemId++) {
  assert(!current && "one tween system at a time");
  current = this;
  order_.reserve(64);
  free_.reserve(64);
}

TweenSystem::~TweenSystem() { current = nullptr; }

TweenSystem* TweenSystem::Current() { return current; }

TweenSystem& TweenSystem::AddTo(Engine& engine) { return *engine.AddSubsystem(std::make_unique<TweenSystem>()); }

TweenHandle TweenSystem::Create(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                Vector3 end, float duration, bool shortestAngle) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  // The generation survives the reset, so handles from the slot's earlier uses still fail to
  // match.
  const uint32_t generation = slot.generation;
  slot = Slot{};
  slot.generation = generation;
  slot.live = true;
  slot.target = target;
  slot.getter = std::move(getter);
  slot.setter = std::move(setter);
  slot.end = end;
  slot.duration = std::max(0.0f, duration);
  slot.shortestAngle = shortestAngle;
  order_.push_back(index);
  return TweenHandle(id_, index, generation);
}

TweenSystem::Slot* TweenSystem::Find(const TweenHandle& handle) {
  // The id check rejects default handles, which carry 0, and handles made by an earlier system
  // whose slot numbers could coincide.
  if (handle.system_ != id_ || handle.slot_ >= slots_.size()) return nullptr;
  Slot& slot = slots_[handle.slot_];
  return slot.live && slot.generation == handle.generation_ ? &slot : nullptr;
}

void TweenSystem::LateStep() {
  ++depth_;
  const float scaled = Time::deltaTime();
  const float real = Time::unscaledDeltaTime();
  // Tweens made during the pass wait for the next frame.
  const size_t count = order_.size();
  // Goes by index because a callback may append to order_ and reallocate it, which would break
  // iterators.
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = order_[i];
    if (slots_[index].live) Advance(index, slots_[index].realTime ? real : scaled);
  }
  if (--depth_ == 0) Compact();
}

void TweenSystem::Advance(uint32_t index, float seconds) {
  Slot& slot = slots_[index];
  if (!slot.target) {
    Retire(slot);  // the target is gone: stop without a word
    return;
  }
  if (slot.delay > 0) {
    slot.delay -= seconds;
    if (slot.delay > 0) return;
    // Time left over after the delay goes into the tween: with 0.01 s of delay left and a 0.016 s
    // frame, it starts 0.006 s in.
    seconds = -slot.delay;
    slot.delay = 0;
  }
  if (!slot.started) {
    Begin(slot);
    // The getter is outside code and may have ended this very tween.
    if (!slot.live) return;
  }
  // Finishes at once, even when set to loop without end, and keeps the divisions below from
  // dividing by zero.
  if (slot.duration <= 0) {
    Finish(index);
    return;
  }
  slot.elapsed += seconds;
  const double duration = slot.duration;
  if (slot.elapsed + kEndTolerance >= duration) {
    // One long frame can pass several loops: at 1.2 s elapsed with a duration of 0.5, passed is 2
    // and 0.2 s carries over, so progress is 0.4 in loop 2 (counted from 0).
    const int passed = static_cast<int>((slot.elapsed + kEndTolerance) / duration);
    if (slot.loops >= 0 && slot.loopsDone + passed >= std::max(1, slot.loops)) {
      Finish(index);
      return;
    }
    slot.loopsDone += passed;
    // The tolerance can count a loop as passed slightly early, which makes the remainder a tiny
    // negative number; the clamp turns it into 0.
    slot.elapsed = std::clamp(slot.elapsed - passed * duration, 0.0, duration);
  }
  slot.setter(ValueAt(slot, slot.loopsDone, static_cast<float>(slot.elapsed / duration)));
}

void TweenSystem::Begin(Slot& slot) {
  slot.started = true;
  slot.start = slot.getter();
  if (slot.shortestAngle) {
    // The remainder lies between -180 and 180: from 350 to 10 the difference of -340 becomes 20.
    // The final value is therefore start plus change, 370 here, and not the requested end.
    slot.change = {std::remainder(slot.end.x - slot.start.x, 360.0f), 0, 0};
  } else {
    slot.change = slot.end - slot.start;
  }
}

Vector3 TweenSystem::ValueAt(const Slot& slot, int loop, float progress) const {
  switch (slot.loopType) {
    case LoopType::Yoyo:
      // Odd loops run the same curve backwards in time.
      if (loop % 2 == 1) return slot.start + slot.change * Easing::Evaluate(slot.ease, 1 - progress);
      break;
    case LoopType::Incremental:
      // Whole loops add whole changes: from 0 with a change of 10, loop 2 at an eased 0.5 gives
      // 25.
      return slot.start + slot.change * (static_cast<float>(loop) + Easing::Evaluate(slot.ease, progress));
    case LoopType::Restart:
      break;
  }
  return slot.start + slot.change * Easing::Evaluate(slot.ease, progress);
}

void TweenSystem::Finish(uint32_t index) {
  Slot& slot = slots_[index];
  if (!slot.live) return;
  if (!slot.target) {
    Retire(slot);
    return;
  }
  // Completing a tween that is still in its delay must read the start value first, since the end
  // is computed from it.
  if (!slot.started) {
    Begin(slot);
    if (!slot.live) return;
  }
  // Ends where its last loop ends; an endless tween ends its current loop.
  const int loops = slot.loops >= 0 ? std::max(1, slot.loops) : slot.loopsDone + 1;
  Vector3 end = slot.start + slot.change;
  // An even number of yoyo loops finishes on a backward run, so two loops end at the start value.
  if (slot.loopType == LoopType::Yoyo && loops % 2 == 0) end = slot.start;
  if (slot.loopType == LoopType::Incremental) end = slot.start + slot.change * static_cast<float>(loops);
  slot.setter(end);
  if (!slot.live) return;  // the setter ended it itself
  // Retired before the callback runs, so inside it the handle is already inactive and killing the
  // same target does not count this tween again.
  Retire(slot);
  std::function<void()> callback = std::move(slot.onComplete);
  slot.onComplete = nullptr;
  if (callback) callback();
}

void TweenSystem::Retire(Slot& slot) {
  // The functions are left in place, because the setter or getter being retired may be the one now
  // running; Compact clears them later.
  slot.live = false;
  ++slot.generation;  // every handle to it goes quiet
}

void TweenSystem::Compact() {
  size_t kept = 0;
  for (const uint32_t index : order_) {
    Slot& slot = slots_[index];
    if (slot.live) {
      // Kept indices slide forward over the retired ones, which preserves creation order without a
      // second buffer.
      order_[kept++] = index;
      continue;
    }
    slot.target = nullptr;
    slot.getter = nullptr;
    slot.setter = nullptr;
    slot.onComplete = nullptr;
    free_.push_back(index);
  }
  order_.resize(kept);
}

int TweenSystem::activeCount() const {
  int count = 0;
  // A tween whose target is gone can still be live until its next Advance, so it is left out here.
  for (const uint32_t index : order_)
    if (slots_[index].live && slots_[index].target) ++count;
  return count;
}

int TweenSystem::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  ++depth_;
  int count = 0;
  // Tweens that completing ones make in their callbacks are not touched.
  const size_t size = order_.size();
  for (size_t i = 0; i < size; ++i) {
    const uint32_t index = order_[i];
    Slot& slot = slots_[index];
    // Skips tweens that an earlier callback in this loop has already ended, so they are not
    // counted.
    if (!slot.live || slot.target.Get() != target) continue;
    ++count;
    if (complete) {
      Finish(index);
    } else {
      Retire(slot);
    }
  }
  if (--depth_ == 0) Compact();
  return count;
}

void TweenSystem::KillAll(bool complete) {
  ++depth_;
  const size_t size = order_.size();
  for (size_t i = 0; i < size; ++i) {
    const uint32_t index = order_[i];
    if (!slots_[index].live) continue;
    if (complete) {
      Finish(index);
    } else {
      Retire(slots_[index]);
    }
  }
  if (--depth_ == 0) Compact();
}

}  // namespace Platform
