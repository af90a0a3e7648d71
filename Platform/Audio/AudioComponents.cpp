/*
 * Enters AudioSource in the component registry by its type alone.
 */
#include "Platform/Audio/AudioComponents.h"

#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/ComponentRegistry.h"

namespace Platform {

void RegisterAudioComponents() { ComponentRegistry::Register<AudioSource>(); }

}  // namespace Platform
