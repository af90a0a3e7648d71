#pragma once
#include <cstdint>
#include <string>

namespace Platform {

// The calendar clock. A window follows the system clock; the headless host makes it follow the
// frame clock from a fixed start, so runs on the manual clock repeat.
class Clock {
 public:
  // Whole seconds from 1970-01-01 00:00:00 UTC, truncated.
  static int64_t UnixSeconds();
  // The time of day "HH:mm:ss": local on the system clock, UTC on the frame clock.
  static std::string TimeOfDay();

  // Host side: the clock reads `startUnixSeconds` plus the real seconds of the frame clock.
  static void FollowFrameClock(int64_t startUnixSeconds);
  static void FollowSystemClock();
};

}  // namespace Platform
