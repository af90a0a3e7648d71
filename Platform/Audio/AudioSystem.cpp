#include "Platform/Audio/AudioSystem.h"

#include <cassert>
#include <cmath>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Platform/Audio/SdlAudioBackend.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"

namespace Platform {
namespace {
AudioSystem* current = nullptr;
// Frame times are sums of doubles: a clip of 0.5 s ends on the 30th frame of 1/60 s, not the 31st.
constexpr double kEndTolerance = 1e-6;
}  // namespace

AudioSystem* AudioSystem::Install(Engine& engine, Output output, const std::string& driver) {
  AudioClip::RegisterAssetType();
  if (current) return current;
  std::unique_ptr<AudioBackend> backend;
  if (output == Output::Device) {
    std::string error;
    backend = SdlAudioBackend::Open(driver, error);
    if (!backend) Log::Info("No audio device, the game plays silently: " + error);
  }
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  return engine.AddSubsystem(std::make_unique<AudioSystem>(std::move(backend)));
}

AudioSystem* AudioSystem::Current() { return current; }

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  assert(!current && "one audio system at a time");
  current = this;
}

AudioSystem::~AudioSystem() {
  // Sources outlive the system when the engine shuts down: they just fall silent.
  for (AudioSource* source : sources_) {
    source->system_ = nullptr;
    source->voice_ = 0;
  }
  sources_.clear();
  backend_.reset();
  if (current == this) current = nullptr;
}

void AudioSystem::LateStep() {
  const double elapsed = Time::unscaledDeltaTime();
  const int64_t frame = Time::frameCount();
  // Backwards, so a source that ends (and is swapped out) never hides one not yet visited.
  for (size_t i = sources_.size(); i-- > 0;) {
    AudioSource& source = *sources_[i];
    if (source.state_ != AudioSource::State::Playing || source.heldFrame_ >= frame) continue;
    const double length = source.clip_ ? source.clip_->lengthSeconds() : 0.0;
    source.position_ += elapsed;
    if (source.position_ < length - kEndTolerance) continue;
    if (source.loop_ && length > kEndTolerance) {
      // The voice loops by itself; only the position wraps.
      source.position_ = std::fmod(source.position_, length);
      if (source.position_ > length - kEndTolerance) source.position_ = 0;
      continue;
    }
    source.End();
    source.position_ = 0;
  }
}

void AudioSystem::Add(AudioSource* source) {
  source->system_ = this;
  source->listIndex_ = sources_.size();
  sources_.push_back(source);
}

void AudioSystem::Remove(AudioSource* source) {
  const size_t index = source->listIndex_;
  if (index < sources_.size() && sources_[index] == source) {
    sources_[index] = sources_.back();
    sources_[index]->listIndex_ = index;
    sources_.pop_back();
  }
  source->system_ = nullptr;
}

}  // namespace Platform
