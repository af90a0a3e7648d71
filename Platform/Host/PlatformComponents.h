#pragma once

namespace Platform {

// Registers the component types of Platform with the ComponentRegistry, under their class names:
// Transform, then each folder's (RegisterAudioComponents, RegisterPhysicsComponents,
// RegisterUIComponents, RegisterParticleComponents, RegisterSpineComponents, which also teaches
// the bundles the skeleton asset types).
// The program, the bundler and tests call it once at start-up, before templates are made.
void RegisterPlatformComponents();

}  // namespace Platform
