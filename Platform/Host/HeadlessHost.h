#pragma once

namespace Platform {

class Engine;

// Runs the engine without a window on a manual clock: every frame lasts exactly 1/60 s, so a
// run with the same seed, script and frame count repeats bit for bit.
class HeadlessHost {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  // The calendar clock then follows the frames from this moment (2026-12-24 12:00:00 UTC).
  static constexpr long long kStartUnixSeconds = 1798113600;

  explicit HeadlessHost(Engine& engine);
  void RunFrames(int frames);
  // Runs as many whole frames as cover `seconds` (rounded to the nearest frame).
  void RunSeconds(double seconds);

 private:
  Engine& engine_;
};

}  // namespace Platform
