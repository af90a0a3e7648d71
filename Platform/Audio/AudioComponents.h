#pragma once

namespace Platform {

// Registers AudioSource with the ComponentRegistry under its class name.
// RegisterPlatformComponents calls it.
void RegisterAudioComponents();

}  // namespace Platform
