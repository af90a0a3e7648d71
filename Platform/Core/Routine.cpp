#include "Platform/Core/Routine.h"

#include <exception>

#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"

namespace Platform {

void Routine::promise_type::unhandled_exception() {
  // Nothing is thrown across a frame: the routine ends here and the error is logged.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& error) {
    Log::Error(std::string("Routine stopped by an exception: ") + error.what());
  } catch (...) {
    Log::Error("Routine stopped by an unknown exception");
  }
}

void RoutineAwaiter::await_suspend(Routine::Handle handle) noexcept {
  wait.frame = Time::frameCount();
  handle.promise().wait = std::move(wait);
}

RoutineAwaiter NextFrame() { return RoutineAwaiter{RoutineWait{RoutineWait::Kind::Frame, 0, 0, nullptr}}; }

RoutineAwaiter WaitForSeconds(float seconds) {
  return RoutineAwaiter{RoutineWait{RoutineWait::Kind::ScaledSeconds, 0, Time::time() + seconds, nullptr}};
}

RoutineAwaiter WaitForSecondsRealtime(float seconds) {
  return RoutineAwaiter{RoutineWait{RoutineWait::Kind::RealSeconds, 0, Time::unscaledTime() + seconds, nullptr}};
}

RoutineAwaiter WaitFor(AsyncOperationPtr operation) {
  return RoutineAwaiter{RoutineWait{RoutineWait::Kind::Operation, 0, 0, std::move(operation)}};
}

}  // namespace Platform
