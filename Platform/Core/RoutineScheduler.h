#pragma once
#include <cstdint>
#include <vector>

#include "Platform/Core/Routine.h"

namespace Platform {

class Object;

// Runs every started routine once per frame, in start order, when its wait is over.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine's first part now; returns its handle (also when it already finished).
  RoutineHandle Start(const Object* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Object* owner);
  bool IsRunning(RoutineHandle handle) const;
  // One pass over the routines: resumes those whose wait is over.
  void Step();
  size_t Count() const;

 private:
  struct Entry {
    uint64_t id;
    const Object* owner;
    Routine::Handle handle;
    bool stopped;
  };
  bool Ready(const RoutineWait& wait) const;
  void Sweep();

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  // Routines resumed right now; a routine is never destroyed while it runs.
  int running_ = 0;
};

}  // namespace Platform
