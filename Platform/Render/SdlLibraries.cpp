/*
 * Starts SDL_image and SDL_ttf on first request, once each; a failed SDL_ttf start is logged once
 * and remembered, so later calls return false without retrying.
 */
#include "Platform/Render/SdlLibraries.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <mutex>

#include "Platform/Core/Log.h"

namespace Platform::SdlLibraries {

void EnsureImage() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

bool EnsureTtf() {
  static const bool ready = [] {
    if (TTF_Init() == 0) return true;
    Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
    return false;
  }();
  return ready;
}

}  // namespace Platform::SdlLibraries
