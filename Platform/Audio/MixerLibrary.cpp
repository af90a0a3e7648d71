/*
 * Binds SDL_mixer at run time. Load opens the library on its first call through Open, which loads
 * the shared object and has Resolve fill a table of function pointers by exported name. The table
 * is handed out complete or not at all, so a caller holding a non-null result need not check
 * single functions.
 */
#include "Platform/Audio/MixerLibrary.h"

#include <SDL.h>

#include <optional>
#include <type_traits>

#include "Platform/Core/Log.h"

#ifndef FRUITSTACK_MIXER_LIBRARY
#define FRUITSTACK_MIXER_LIBRARY "libSDL2_mixer-2.0.so.0"
#endif

namespace Platform {
namespace {

// Every function of the table, or the name of the first one missing.
std::optional<std::string> Resolve(void* object, MixerLibrary& mixer) {
  // The cast takes its type from the slot, so each pointer keeps the signature declared in
  // SDL_mixer.h.
  auto find = [&](auto& slot, const char* name) {
    slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(SDL_LoadFunction(object, name));
    return slot != nullptr;
  };
  if (!find(mixer.Init, "Mix_Init")) return "Mix_Init";
  if (!find(mixer.Quit, "Mix_Quit")) return "Mix_Quit";
  if (!find(mixer.OpenAudio, "Mix_OpenAudio")) return "Mix_OpenAudio";
  if (!find(mixer.CloseAudio, "Mix_CloseAudio")) return "Mix_CloseAudio";
  if (!find(mixer.QuerySpec, "Mix_QuerySpec")) return "Mix_QuerySpec";
  if (!find(mixer.AllocateChannels, "Mix_AllocateChannels")) return "Mix_AllocateChannels";
  if (!find(mixer.LoadWAV_RW, "Mix_LoadWAV_RW")) return "Mix_LoadWAV_RW";
  if (!find(mixer.FreeChunk, "Mix_FreeChunk")) return "Mix_FreeChunk";
  if (!find(mixer.PlayChannel, "Mix_PlayChannel")) return "Mix_PlayChannel";
  if (!find(mixer.HaltChannel, "Mix_HaltChannel")) return "Mix_HaltChannel";
  if (!find(mixer.Pause, "Mix_Pause")) return "Mix_Pause";
  if (!find(mixer.Resume, "Mix_Resume")) return "Mix_Resume";
  if (!find(mixer.Volume, "Mix_Volume")) return "Mix_Volume";
  return std::nullopt;
}

}  // namespace

std::unique_ptr<MixerLibrary> MixerLibrary::Open(const std::string& library, std::string& error) {
  auto mixer = std::make_unique<MixerLibrary>();
  if (void* object = SDL_LoadObject(library.c_str()); !object) {
    error = "SDL_mixer (" + library + ") cannot be loaded: " + SDL_GetError();
    mixer.reset();
  } else if (const auto missing = Resolve(object, *mixer)) {
    error = "SDL_mixer (" + library + ") has no " + *missing;
    // Unloading is possible only because no caller has seen these pointers yet. On success the
    // handle is dropped without unloading, which keeps the code mapped.
    SDL_UnloadObject(object);
    mixer.reset();
  }
  if (!mixer) Log::Error(error);
  return mixer;
}

const MixerLibrary* MixerLibrary::Load(std::string& error) {
  static std::string failure;
  // Runs once, so a failed load is neither retried nor logged again; `failure` keeps the reason
  // for later callers.
  static const std::unique_ptr<MixerLibrary> mixer = Open(FRUITSTACK_MIXER_LIBRARY, failure);
  if (!mixer) error = failure;
  return mixer.get();
}

}  // namespace Platform
