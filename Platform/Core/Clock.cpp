/*
 * Answers calendar time from one atomic start value that also selects the source. Both readers
 * consult it on each call, so a switch shows at the next reading.
 */
#include "Platform/Core/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

#include "Platform/Core/Time.h"

namespace Platform {
namespace {
// Below zero: the system clock.
std::atomic<int64_t> frameClockStart{-1};
}  // namespace

int64_t Clock::UnixSeconds() {
  const int64_t start = frameClockStart.load();
  // A start of 1000 with 2.7 s elapsed reads 1002.
  if (start >= 0) return start + static_cast<int64_t>(std::floor(Time::unscaledTime()));
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

std::string Clock::TimeOfDay() {
  const std::time_t seconds = static_cast<std::time_t>(UnixSeconds());
  std::tm parts{};
  if (frameClockStart.load() >= 0) {
    gmtime_r(&seconds, &parts);
  } else {
    localtime_r(&seconds, &parts);
  }
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &parts);
  return text;
}

void Clock::FollowFrameClock(int64_t startUnixSeconds) {
  // A negative start becomes 0, since storing it would select the system clock instead.
  frameClockStart = startUnixSeconds < 0 ? 0 : startUnixSeconds;
}

void Clock::FollowSystemClock() { frameClockStart = -1; }

}  // namespace Platform
