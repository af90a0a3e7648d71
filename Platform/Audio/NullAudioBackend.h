#pragma once
#include <vector>

#include "Platform/Audio/AudioBackend.h"

namespace Platform {

// Plays nothing and keeps a note of its voices, so tests can see what would be heard. Used
// headless and wherever there is no audio device.
class NullAudioBackend : public AudioBackend {
 public:
  struct Voice {
    int id = 0;
    bool loop = false;
    bool paused = false;
    float volume = 1;
    double offset = 0;
  };

  std::string name() const override { return "null"; }
  int Start(const AudioClip& clip, double offset, bool loop, float volume) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void SetVolume(int voice, float volume) override;
  int VoiceCount() const override { return static_cast<int>(voices_.size()); }

  // The voice with this id, or null once it stopped.
  const Voice* Find(int voice) const;
  // Every voice started and not yet stopped, oldest first.
  const std::vector<Voice>& voices() const { return voices_; }

 private:
  Voice* FindMutable(int voice);

  std::vector<Voice> voices_;
  int nextId_ = 1;
};

}  // namespace Platform
