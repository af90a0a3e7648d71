#pragma once
#include <cstdint>

namespace Platform {

// Frame time. Scaled time is real time times the time scale; it stops at scale 0.
class Time {
 public:
  // Length of one physics step in scaled seconds.
  static constexpr float fixedDeltaTime = 1.0f / 60.0f;
  // A frame longer than this counts as this long (a debugger stop must not explode the physics).
  static constexpr float maximumDeltaTime = 1.0f / 3.0f;

  static float timeScale();
  static void SetTimeScale(float scale);
  // Scaled seconds of the current frame.
  static float deltaTime();
  // Real seconds of the current frame.
  static float unscaledDeltaTime();
  // Scaled seconds since start, at the beginning of the current frame.
  static double time();
  // Real seconds since start, at the beginning of the current frame.
  static double unscaledTime();
  // Frames begun since start (the first frame is 1).
  static int64_t frameCount();

  // Host side: begins a frame that lasted `realSeconds`.
  static void BeginFrame(double realSeconds);
  static void Reset();
};

}  // namespace Platform
