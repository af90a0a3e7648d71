#pragma once
#include <string>

namespace Platform {

class AudioClip;

// What makes the sound of the playing sources: the audio device, or nothing at all. The audio
// system keeps the play positions itself, so a backend only starts, stops and shapes voices.
// A voice is one playing clip; its id is never 0 and never handed out twice.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // "device" or "null", for the log and the tests.
  virtual std::string name() const = 0;
  // Starts `clip` `offset` seconds in, once or looping, at `volume` (0..1). Returns the voice, or
  // 0 when nothing can be heard (the source still keeps its time).
  virtual int Start(const AudioClip& clip, double offset, bool loop, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  // Voices started and not yet stopped (paused ones included).
  virtual int VoiceCount() const = 0;
};

}  // namespace Platform
