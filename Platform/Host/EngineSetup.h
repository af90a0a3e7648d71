#pragma once

namespace Platform {

class Engine;

// Puts the engine's standard subsystems in place, in their frame order (physics, tweens, audio,
// web requests, the analytics service),
// and teaches the bundles the asset types they carry.
// The app calls it once before booting the game; flow tests call it with silent audio.
class EngineSetup {
 public:
  enum class Audio {
    // The sound device when there is one, else silence with the same timing.
    Device,
    // Always silence (headless runs, tests).
    Silent,
  };

  static void InstallStandardSubsystems(Engine& engine, Audio audio);
};

}  // namespace Platform
