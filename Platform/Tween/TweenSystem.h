#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "Platform/Core/EngineSubsystem.h"
#include "Platform/Core/Vector3.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Tween/TweenHandle.h"

namespace Platform {

class Engine;

// Runs every tween once per frame, after LateUpdate, in the order they were made. Storage is
// reused: a steady frame allocates nothing. Tweens made during the pass (in an OnComplete) start
// moving the next frame.
class TweenSystem : public EngineSubsystem {
 public:
  TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;
  ~TweenSystem() override;

  // The tween system of the running engine, or null.
  static TweenSystem* Current();
  // Makes a tween system and hands it to `engine`.
  static TweenSystem& AddTo(Engine& engine);

  void LateStep() override;

  // Tweens still running.
  int activeCount() const;
  int Kill(const Object* target, bool complete);
  int Complete(const Object* target) { return Kill(target, true); }
  void KillAll(bool complete = false);

 private:
  friend class Tween;
  friend class TweenHandle;

  struct Slot {
    uint32_t generation = 0;
    bool live = false;
    WeakRef<Object> target;
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    std::function<void()> onComplete;
    // The requested end, and the start and change fixed when the tween starts.
    Vector3 end;
    Vector3 start;
    Vector3 change;
    // Fast rotation: x is an angle, and only the short way round counts.
    bool shortestAngle = false;
    bool started = false;
    float duration = 0;
    float delay = 0;
    // Seconds into the current loop (double: frame times add up without drift).
    double elapsed = 0;
    // -1: endless.
    int loops = 1;
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool realTime = false;
  };

  TweenHandle Create(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                     float duration, bool shortestAngle);
  Slot* Find(const TweenHandle& handle);
  void Advance(uint32_t slot, float seconds);
  void Begin(Slot& slot);
  Vector3 ValueAt(const Slot& slot, int loop, float progress) const;
  // Jumps to the end (of the current loop for an endless tween), retires, calls OnComplete.
  void Finish(uint32_t slot);
  void Retire(Slot& slot);
  // Gives the storage of retired tweens back for reuse (never while their callbacks may run).
  void Compact();

  uint32_t id_;
  // A deque keeps every slot in place while callbacks make new tweens.
  std::deque<Slot> slots_;
  // Slots in use, in the order their tweens were made.
  std::vector<uint32_t> order_;
  std::vector<uint32_t> free_;
  // Passes and kills under way; storage is given back only when the outermost one ends.
  int depth_ = 0;
};

}  // namespace Platform
