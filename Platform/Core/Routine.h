#pragma once
#include <coroutine>
#include <cstdint>
#include <utility>

#include "Platform/Core/AsyncOperation.h"

namespace Platform {

// What a suspended routine waits for before the scheduler resumes it.
struct RoutineWait {
  enum class Kind { Frame, ScaledSeconds, RealSeconds, Operation };
  Kind kind = Kind::Frame;
  // Frame on which the routine suspended; it never resumes on that same frame.
  int64_t frame = 0;
  // Length of a seconds wait, counted from the moment it is awaited.
  double seconds = 0;
  // Scaled or real time at which a seconds wait is over (set when awaited).
  double until = 0;
  // The operation an operation wait is waiting on.
  AsyncOperationPtr operation;
};

// A routine: a C++20 coroutine stepped by the engine once per frame.
//   Routine Blink(...) { co_await NextFrame(); co_await WaitForSeconds(0.5f); ... }
// Start it with Component::StartCoroutine; its first part runs inside that call.
// A routine may outlive the code that started it: pass what it needs as parameters (they are
// copied into the routine), never as references captured by a lambda that goes away first.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Identifies a started routine, to stop it; 0 is no routine.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// Awaitable waits. Each copies its wait into the routine's promise when awaited, so one wait
// can be kept and awaited again and again (a seconds wait counts from each await).
struct RoutineAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

// Resume on the next frame.
RoutineAwaiter NextFrame();
// Resume once `seconds` of scaled time have passed (never before the next frame).
RoutineAwaiter WaitForSeconds(float seconds);
// Resume once `seconds` of real time have passed.
RoutineAwaiter WaitForSecondsRealtime(float seconds);
// Resume once `operation` is done; an empty operation resumes on the next frame.
RoutineAwaiter WaitFor(AsyncOperationPtr operation);

}  // namespace Platform
