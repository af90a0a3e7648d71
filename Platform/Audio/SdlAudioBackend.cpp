#include "Platform/Audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/MixerLibrary.h"
#include "Platform/Core/Log.h"

namespace Platform {
namespace {

// Channels made when the device opens; doubled whenever every one is taken.
constexpr int kFirstChannels = 16;
// Device buffer in sample frames: about 23 ms at 44.1 kHz, short enough for a tap's sound.
constexpr int kBufferFrames = 1024;
// Counts device openings; a clip's decoded copy belongs to the opening it was made for.
uint64_t openings = 0;
// Set by the first opening of the device; everything below runs only once one is open.
const MixerLibrary* mix = nullptr;

// A clip decoded to the device's format; null when SDL_mixer could not decode it (so the clip
// is not tried again on every play).
struct DecodedClip {
  Mix_Chunk* chunk = nullptr;
  explicit DecodedClip(Mix_Chunk* c) : chunk(c) {}
  DecodedClip(const DecodedClip&) = delete;
  DecodedClip& operator=(const DecodedClip&) = delete;
  ~DecodedClip() {
    if (chunk) mix->FreeChunk(chunk);
  }
};

int MixVolume(float volume) {
  return std::clamp(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

struct SdlAudioBackend::Impl {
  struct Channel {
    // The voice playing here; 0 while the channel is free.
    int voice = 0;
    // Keeps the decoded clip alive while the channel reads it.
    std::shared_ptr<DecodedClip> source;
    // A start part-way in: a chunk over the rest of the clip (or over `rotated`).
    std::unique_ptr<Mix_Chunk> part;
    // A loop that starts part-way in: the clip from there on, then its beginning, so every
    // pass of the channel's loop continues where the last one ended.
    std::vector<Uint8> rotated;
  };

  uint64_t opening = 0;
  int frequency = MIX_DEFAULT_FREQUENCY;
  // Bytes of one sample frame of the device.
  int frameBytes = 4;
  // Index = mixer channel. Held by pointer: the mixer keeps pointers to `part`.
  std::vector<std::unique_ptr<Channel>> channels;
  int nextVoice = 1;

  int ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    for (size_t i = 0; i < channels.size(); ++i)
      if (channels[i]->voice == voice) return static_cast<int>(i);
    return -1;
  }

  int FreeChannel() {
    for (size_t i = 0; i < channels.size(); ++i)
      if (channels[i]->voice == 0) return static_cast<int>(i);
    const int first = static_cast<int>(channels.size());
    const int count = mix->AllocateChannels(std::max(kFirstChannels, first * 2));
    for (int i = first; i < count; ++i) channels.push_back(std::make_unique<Channel>());
    return count > first ? first : -1;
  }

  static void Release(Channel& channel) {
    channel.voice = 0;
    channel.source.reset();
    channel.part.reset();
    std::vector<Uint8>().swap(channel.rotated);
  }

  std::shared_ptr<DecodedClip> Decode(const AudioClip& clip) {
    if (clip.deviceTag_ != opening || !clip.deviceData_) {
      Mix_Chunk* chunk = nullptr;
      if (clip.bytes().size() > static_cast<size_t>(INT_MAX)) {
        Log::Error("AudioClip '" + clip.name() + "' cannot be played: it is too large");
      } else {
        SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
        chunk = rw ? mix->LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) Log::Error("AudioClip '" + clip.name() + "' cannot be played: " + SDL_GetError());
      }
      clip.deviceData_ = std::make_shared<DecodedClip>(chunk);
      clip.deviceTag_ = opening;
    }
    auto decoded = std::static_pointer_cast<DecodedClip>(clip.deviceData_);
    return decoded->chunk ? decoded : nullptr;
  }
};

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const std::string& driver, std::string& error) {
  if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (initialised != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  mix = MixerLibrary::Load(error);
  if (!mix) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  mix->Init(MIX_INIT_OGG);
  if (mix->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, kBufferFrames) != 0) {
    error = SDL_GetError();
    mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->opening = ++openings;
  Uint16 format = MIX_DEFAULT_FORMAT;
  int deviceChannels = MIX_DEFAULT_CHANNELS;
  mix->QuerySpec(&impl->frequency, &format, &deviceChannels);
  impl->frameBytes = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * deviceChannels);
  const int count = mix->AllocateChannels(kFirstChannels);
  for (int i = 0; i < count; ++i) impl->channels.push_back(std::make_unique<Impl::Channel>());
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(impl)));
}

SdlAudioBackend::~SdlAudioBackend() {
  mix->HaltChannel(-1);
  impl_->channels.clear();
  mix->CloseAudio();
  mix->Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::Start(const AudioClip& clip, double offset, bool loop, float volume) {
  std::shared_ptr<DecodedClip> decoded = impl_->Decode(clip);
  if (!decoded) return 0;
  Mix_Chunk* whole = decoded->chunk;
  const int64_t frame = static_cast<int64_t>(std::max(0.0, offset) * impl_->frequency);
  Uint32 skip = static_cast<Uint32>(std::min<int64_t>(frame * impl_->frameBytes, whole->alen));
  if (skip >= whole->alen) {
    if (!loop) return 0;  // nothing of the clip is left to hear
    skip = 0;
  }
  const int index = impl_->FreeChannel();
  if (index < 0) {
    Log::Error(std::string("No mixer channel for AudioClip '") + clip.name() + "': " + SDL_GetError());
    return 0;
  }
  Impl::Channel& channel = *impl_->channels[static_cast<size_t>(index)];
  Mix_Chunk* play = whole;
  if (skip > 0) {
    channel.part = std::make_unique<Mix_Chunk>(Mix_Chunk{0, nullptr, 0, whole->volume});
    if (loop) {
      channel.rotated.assign(whole->abuf + skip, whole->abuf + whole->alen);
      channel.rotated.insert(channel.rotated.end(), whole->abuf, whole->abuf + skip);
      channel.part->abuf = channel.rotated.data();
      channel.part->alen = whole->alen;
    } else {
      channel.part->abuf = whole->abuf + skip;
      channel.part->alen = whole->alen - skip;
    }
    play = channel.part.get();
  }
  mix->Resume(index);
  mix->Volume(index, MixVolume(volume));
  if (mix->PlayChannel(index, play, loop ? -1 : 0) < 0) {
    Log::Error("AudioClip '" + clip.name() + "' cannot be played: " + SDL_GetError());
    Impl::Release(channel);
    return 0;
  }
  channel.source = std::move(decoded);
  channel.voice = impl_->nextVoice++;
  return channel.voice;
}

void SdlAudioBackend::Stop(int voice) {
  const int index = impl_->ChannelOf(voice);
  if (index < 0) return;
  // Once halted the mixer reads nothing more of the channel's buffers.
  mix->HaltChannel(index);
  Impl::Release(*impl_->channels[static_cast<size_t>(index)]);
}

void SdlAudioBackend::Pause(int voice) {
  if (const int index = impl_->ChannelOf(voice); index >= 0) mix->Pause(index);
}

void SdlAudioBackend::Resume(int voice) {
  if (const int index = impl_->ChannelOf(voice); index >= 0) mix->Resume(index);
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
  if (const int index = impl_->ChannelOf(voice); index >= 0) mix->Volume(index, MixVolume(volume));
}

int SdlAudioBackend::VoiceCount() const {
  return static_cast<int>(
      std::count_if(impl_->channels.begin(), impl_->channels.end(), [](const auto& c) { return c->voice != 0; }));
}

int SdlAudioBackend::ChannelCount() const { return static_cast<int>(impl_->channels.size()); }

int SdlAudioBackend::ChannelOf(int voice) const { return impl_->ChannelOf(voice); }

}  // namespace Platform
