#pragma once
#include <SDL_mixer.h>

#include <memory>
#include <string>

namespace Platform {

// SDL_mixer, loaded when the audio device first opens rather than with the program. The mixer
// brings its codecs and their own libraries (a MIDI synthesizer with the sound servers it
// speaks to, MP3, FLAC, Opus, ...), some thirty shared libraries that a run without a device
// (headless, the bot, tests) never uses but would otherwise map and link at every start.
// Main thread only, like the device.
class MixerLibrary {
 public:
  // The library's functions; null, with an error logged and the reason in `error`, when it
  // cannot be loaded (the game then plays silently). Loaded once; later calls give the same.
  static const MixerLibrary* Load(std::string& error);
  // Loads `library` (a name the dynamic loader finds, or a path) and finds every function; null,
  // with an error logged and the reason in `error`, when either fails. A library loaded is
  // kept for the rest of the run: decoded clips and the device thread point into it.
  static std::unique_ptr<MixerLibrary> Open(const std::string& library, std::string& error);

  decltype(&Mix_Init) Init = nullptr;
  decltype(&Mix_Quit) Quit = nullptr;
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
};

}  // namespace Platform
