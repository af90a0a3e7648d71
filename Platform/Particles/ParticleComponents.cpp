/*
 * Makes the particle system and its renderer known to the ComponentRegistry, needed before a
 * template can name either.
 */
#include "Platform/Particles/ParticleComponents.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Particles/ParticleSystemRenderer.h"

namespace Platform {

void RegisterParticleComponents() {
  ComponentRegistry::Register<ParticleSystem>();
  ComponentRegistry::Register<ParticleSystemRenderer>();
}

}  // namespace Platform
