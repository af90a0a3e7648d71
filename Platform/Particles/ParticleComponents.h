#pragma once

namespace Platform {

// Registers ParticleSystem and ParticleSystemRenderer with the ComponentRegistry under their
// class names, so templates can describe effects. RegisterPlatformComponents calls it.
void RegisterParticleComponents();

}  // namespace Platform
