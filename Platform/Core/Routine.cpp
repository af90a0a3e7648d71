/*
 * Supplies the waits a routine can await and logs exceptions that escape one. The factory
 * functions only describe a wait; awaiting it copies the description into the promise and stamps
 * it with the current frame and end time, which the scheduler checks before resuming.
 */
#include "Platform/Core/Routine.h"

#include <exception>

#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"

namespace Platform {

void Routine::promise_type::unhandled_exception() {
  // Nothing is thrown across a frame: the routine ends here and the error is logged.
  try {
    // Rethrown only to reach its type and message. Once this function returns, the coroutine
    // stands at its final suspend point and reports done.
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& error) {
    Log::Error(std::string("Routine stopped by an exception: ") + error.what());
  } catch (...) {
    Log::Error("Routine stopped by an unknown exception");
  }
}

void RoutineAwaiter::await_suspend(Routine::Handle handle) const noexcept {
  RoutineWait& target = handle.promise().wait;
  // The copy comes first, since it would overwrite the frame and end time set below. The awaiter
  // itself stays unchanged and can be awaited again.
  target = wait;
  target.frame = Time::frameCount();
  // A wait of 0.5 awaited at time 2.0 ends at 2.5.
  if (wait.kind == RoutineWait::Kind::ScaledSeconds) target.until = Time::time() + wait.seconds;
  if (wait.kind == RoutineWait::Kind::RealSeconds) target.until = Time::unscaledTime() + wait.seconds;
}

RoutineAwaiter NextFrame() { return RoutineAwaiter{RoutineWait{RoutineWait::Kind::Frame, 0, 0, 0, nullptr}}; }

RoutineAwaiter WaitForSeconds(float seconds) {
  return RoutineAwaiter{RoutineWait{RoutineWait::Kind::ScaledSeconds, 0, seconds, 0, nullptr}};
}

RoutineAwaiter WaitForSecondsRealtime(float seconds) {
  return RoutineAwaiter{RoutineWait{RoutineWait::Kind::RealSeconds, 0, seconds, 0, nullptr}};
}

RoutineAwaiter WaitFor(AsyncOperationPtr operation) {
  return RoutineAwaiter{RoutineWait{RoutineWait::Kind::Operation, 0, 0, 0, std::move(operation)}};
}

}  // namespace Platform
