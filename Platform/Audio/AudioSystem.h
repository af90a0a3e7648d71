#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Platform/Audio/AudioBackend.h"
#include "Platform/Core/EngineSubsystem.h"

namespace Platform {

class AudioSource;
class Engine;

// The engine's audio: keeps the play position of every playing source and ends the sources
// whose clip is over, in the late step of each frame, by the frame's real time. The sound
// itself comes from the backend: the audio device, or the silent null backend, which times
// everything the same way. One audio system at a time; sources reach it through Current().
//
//   Platform::AudioSystem::Install(engine);                                    // device, or silence
//   Platform::AudioSystem::Install(engine, Platform::AudioSystem::Output::Null);  // headless, tests
class AudioSystem : public EngineSubsystem {
 public:
  enum class Output {
    // The audio device; without one, the null backend and one log line saying so.
    Device,
    // No sound at all, the same timing.
    Null,
  };

  // Adds the audio system to `engine` (or returns the one already there) and lets bundles read
  // clips. `driver` names SDL's audio driver for Output::Device; empty lets SDL choose.
  static AudioSystem* Install(Engine& engine, Output output = Output::Device, const std::string& driver = "");
  // The audio system in use, or null when none was installed.
  static AudioSystem* Current();

  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  ~AudioSystem() override;

  void LateStep() override;

  AudioBackend& backend() { return *backend_; }
  // True when the sound goes to an audio device.
  bool hasDevice() const { return backend_->name() == "device"; }
  // Sources playing or paused.
  size_t SourceCount() const { return sources_.size(); }

 private:
  friend class AudioSource;
  void Add(AudioSource* source);
  void Remove(AudioSource* source);

  std::unique_ptr<AudioBackend> backend_;
  // Playing and paused sources; a source knows its index for constant-time removal.
  std::vector<AudioSource*> sources_;
};

}  // namespace Platform
