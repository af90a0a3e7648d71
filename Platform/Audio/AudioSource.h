#pragma once
#include <cstdint>
#include <memory>

#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"

namespace Platform {

class AudioClip;
class AudioSystem;

// Plays one clip on its object, once or looping. The play position follows real time (a time
// scale of 0 does not stop a sound; Pause does) and is kept by the audio system, so it is the
// same with or without an audio device. A source stops when its object is deactivated or
// destroyed; played again (a pooled object handed out anew) it starts from the beginning.
//
//   Play()     from `time` when stopped (0 unless set), resumes when paused, restarts when playing
//   Pause()    holds the position; UnPause() goes on from it
//   Stop()     ends the sound; the position goes back to 0
// A clip that plays to its end without `loop` stops by itself in the audio system's turn of
// the first frame whose time reaches the clip's length; a looping one starts over seamlessly.
class AudioSource : public Component {
 public:
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops the one playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  // 0..1; values outside are clamped.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // Silences the source without stopping it: the position keeps moving.
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  void Play();
  void Pause();
  void UnPause();
  void Stop();

  // True while the clip plays (not while paused or stopped).
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  // Play position in seconds, from 0 to the clip's length.
  float time() const { return static_cast<float>(position_); }
  // Moves the play position (clamped to the clip); a playing or paused source goes on from there.
  void SetTime(float seconds);

  void OnDisable() override;
  void OnDestroy() override;
  bool WantsFrameCalls() const override { return false; }

  // The fields templates set.
  static const FieldTable& Fields();

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };

  // Starts (or restarts) the sound at `position_`.
  void Begin();
  // Ends the sound and forgets the voice; the position is left to the caller.
  void End();
  float AudibleVolume() const { return mute_ ? 0.0f : volume_; }

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  State state_ = State::Stopped;
  // Seconds into the clip; advanced by the audio system.
  double position_ = 0;
  // Frame in which the sound started, resumed or moved: that frame's time is not counted.
  int64_t heldFrame_ = 0;
  // The backend's voice; 0 when nothing is heard.
  int voice_ = 0;
  // The system this source is listed in while it plays or is paused (null otherwise).
  AudioSystem* system_ = nullptr;
  // Position in the system's list.
  size_t listIndex_ = 0;
};

}  // namespace Platform
