#pragma once
#include <memory>
#include <string>

#include "Platform/Audio/AudioBackend.h"

namespace Platform {

// The audio device through SDL_mixer. Every voice has a mixer channel of its own; the channels
// grow when all are taken. A clip is decoded to the device's format on its first play and kept
// with the clip. A looping clip loops on its channel, so music loops without a gap.
class SdlAudioBackend : public AudioBackend {
 public:
  // Opens the device (`driver` picks SDL's audio driver by name; empty lets SDL choose). Null,
  // with the reason in `error`, when there is none.
  static std::unique_ptr<SdlAudioBackend> Open(const std::string& driver, std::string& error);
  ~SdlAudioBackend() override;

  std::string name() const override { return "device"; }
  int Start(const AudioClip& clip, double offset, bool loop, float volume) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void SetVolume(int voice, float volume) override;
  int VoiceCount() const override;

  // Mixer channels allocated, busy or not.
  int ChannelCount() const;
  // The mixer channel a voice plays on, or -1.
  int ChannelOf(int voice) const;

 private:
  struct Impl;
  explicit SdlAudioBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform
