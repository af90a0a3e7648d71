/*
 * Turns play, pause and seek calls on a source into voices of the audio backend. Begin and End do
 * the shared work: Begin lists the source with the audio system and starts a voice, End stops the
 * voice and takes the source off the list. Voice 0 means nothing is audible, so backend calls on a
 * voice are guarded by that check while state and position carry on.
 */
#include "Platform/Audio/AudioSource.h"

#include <algorithm>
#include <atomic>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"

namespace Platform {
namespace {
std::atomic<bool> toldNoSystem{false};
}  // namespace

// Takes the source off the system's list, which would otherwise keep a dangling pointer.
AudioSource::~AudioSource() { End(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  if (loop == loop_) return;
  loop_ = loop;
  // A voice loops or not from its start: start it again where it stands.
  if (voice_ != 0) {
    const bool paused = state_ == State::Paused;
    AudioBackend& backend = system_->backend();
    backend.Stop(voice_);
    // The new voice may be 0, so pausing it again is checked separately.
    voice_ = backend.Start(*clip_, position_, loop_, AudibleVolume());
    if (paused && voice_ != 0) backend.Pause(voice_);
  }
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_ != 0) system_->backend().SetVolume(voice_, AudibleVolume());
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (voice_ != 0) system_->backend().SetVolume(voice_, AudibleVolume());
}

void AudioSource::Play() {
  if (!clip_) return;
  if (!enabled() || !gameObject()->activeInHierarchy()) {
    Log::Info("Can not play a disabled audio source");
    return;
  }
  if (state_ == State::Paused) {
    UnPause();
    return;
  }
  // Only a restart rewinds; a stopped source keeps a position given by SetTime.
  if (state_ == State::Playing) position_ = 0;
  Begin();
}

void AudioSource::Pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  if (voice_ != 0) system_->backend().Pause(voice_);
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  heldFrame_ = Time::frameCount();
  if (voice_ != 0) system_->backend().Resume(voice_);
}

void AudioSource::Stop() {
  End();
  position_ = 0;
}

void AudioSource::SetTime(float seconds) {
  const double length = clip_ ? clip_->lengthSeconds() : 0.0;
  position_ = std::clamp(static_cast<double>(seconds), 0.0, length);
  if (state_ == State::Stopped) return;
  // Noted first, because Begin sets the state to Playing.
  const bool paused = state_ == State::Paused;
  Begin();
  if (paused) Pause();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Begin() {
  state_ = State::Playing;
  heldFrame_ = Time::frameCount();
  if (system_ && voice_ != 0) {
    system_->backend().Stop(voice_);
    voice_ = 0;
  }
  AudioSystem* system = system_ ? system_ : AudioSystem::Current();
  if (!system) {
    // Nothing keeps time without the audio system: the source would play for ever.
    if (!toldNoSystem.exchange(true)) Log::Info("AudioSource played with no audio system installed");
    return;
  }
  // A restarted source is already listed and must not be added twice.
  if (!system_) system->Add(this);
  voice_ = system->backend().Start(*clip_, position_, loop_, AudibleVolume());
}

void AudioSource::End() {
  state_ = State::Stopped;
  if (system_) {
    // The voice is stopped while system_ is still at hand, before Remove.
    if (voice_ != 0) system_->backend().Stop(voice_);
    system_->Remove(this);
  }
  voice_ = 0;
}

const FieldTable& AudioSource::Fields() {
  using A = AudioSource;
  static const RecordFields<A> table = RecordFields<A>()
                                           .Add("clip", &A::clip, &A::SetClip)
                                           .Add("loop", &A::loop, &A::SetLoop)
                                           .Add("volume", &A::volume, &A::SetVolume)
                                           .Add("mute", &A::mute, &A::SetMute);
  return table;
}

}  // namespace Platform
