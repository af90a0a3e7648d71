#pragma once
// Internal to Platform/Render: one-time set-up of the SDL libraries the renderers and fonts use.

namespace Platform::SdlLibraries {

// SDL_image with PNG support; safe on any thread.
void EnsureImage();
// SDL_ttf; true once it is ready. Main thread.
bool EnsureTtf();

}  // namespace Platform::SdlLibraries
