#pragma once
#include <cstdint>
#include <functional>

#include "Platform/Tween/Easing.h"

namespace Platform {

// Restart: every loop runs from the start again. Yoyo: loops run forwards and backwards in
// turn. Incremental: every loop continues from where the last one ended.
enum class LoopType { Restart, Yoyo, Incremental };

// A tween as its maker holds it: a small value that names one tween and never dangles. Once the
// tween has finished, been killed or completed, or its target is gone, the handle is inactive
// and everything called on it does nothing. Setters return the handle, so calls chain:
//   Tween::Scale(t, {1, 1, 1}, 0.2f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
class TweenHandle {
 public:
  TweenHandle() = default;

  // Still running (or waiting out its delay).
  bool IsActive() const;

  TweenHandle SetEase(Ease ease) const;
  // Plays `loops` times in all (one loop is one run over the duration, so yoyo loops count each
  // way); -1 repeats without end.
  TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // Waits this many seconds (of the tween's own time) before it starts; its start value is
  // read when it starts.
  TweenHandle SetDelay(float seconds) const;
  // true: runs on real time, through pauses and a time scale of 0. false (default): scaled time.
  TweenHandle SetUpdate(bool independentUpdate) const;
  // Called once when the tween ends by itself or is completed; not when it is killed.
  TweenHandle OnComplete(std::function<void()> callback) const;

  // Stops the tween where it is; with `complete` it first jumps to its end and calls OnComplete.
  void Kill(bool complete = false) const;
  // Jumps to the end (of the current loop when it loops without end) and calls OnComplete.
  void Complete() const;

  bool operator==(const TweenHandle&) const = default;

 private:
  friend class TweenSystem;
  TweenHandle(uint32_t system, uint32_t slot, uint32_t generation)
      : system_(system), slot_(slot), generation_(generation) {}

  // Which tween system made it (systems come and go with engines), which slot, which use of it.
  uint32_t system_ = 0;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace Platform
