#include "Platform/Core/RoutineScheduler.h"

#include <algorithm>

#include "Platform/Core/Time.h"

namespace Platform {

RoutineScheduler::~RoutineScheduler() {
  for (Entry& entry : entries_) entry.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(const Object* owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  const uint64_t id = nextId_++;
  entries_.push_back(Entry{id, owner, handle, false});
  ++running_;
  handle.resume();
  --running_;
  if (handle.done()) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    it->stopped = true;
    if (running_ == 0) Sweep();
  }
  return RoutineHandle{id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (Entry& entry : entries_)
    if (entry.id == handle.id) entry.stopped = true;
}

void RoutineScheduler::StopAll(const Object* owner) {
  for (Entry& entry : entries_)
    if (entry.owner == owner) entry.stopped = true;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

namespace {
// Frame times add up with rounding and a float 0.1f is a hair above 0.1: a wait ends on the frame
// that reaches its time within this much (far below a frame), so six 1/60 s frames are 0.1 s.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

bool RoutineScheduler::Ready(const RoutineWait& wait) const {
  if (Time::frameCount() <= wait.frame) return false;
  switch (wait.kind) {
    case RoutineWait::Kind::Frame:
      return true;
    case RoutineWait::Kind::ScaledSeconds:
      return Time::time() + kTimeTolerance >= wait.until;
    case RoutineWait::Kind::RealSeconds:
      return Time::unscaledTime() + kTimeTolerance >= wait.until;
    case RoutineWait::Kind::Operation:
      return !wait.operation || wait.operation->isDone;
  }
  return true;
}

void RoutineScheduler::Step() {
  // Routines started during this pass are appended and wait for the next frame anyway.
  const size_t count = entries_.size();
  ++running_;
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].stopped) continue;
    Routine::Handle handle = entries_[i].handle;
    if (!Ready(handle.promise().wait)) continue;
    handle.promise().wait.operation.reset();
    handle.resume();
    // entries_ may have grown inside resume(); index again.
    if (handle.done()) entries_[i].stopped = true;
  }
  --running_;
  if (running_ == 0) Sweep();
}

void RoutineScheduler::Sweep() {
  auto dead = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; });
  for (auto it = dead; it != entries_.end(); ++it) it->handle.destroy();
  entries_.erase(dead, entries_.end());
}

}  // namespace Platform
