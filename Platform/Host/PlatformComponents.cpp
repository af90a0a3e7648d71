/*
 * Gathers the component registrations into one call: Transform is registered here by its type,
 * while the others come in through one function for each family.
 */
#include "Platform/Host/PlatformComponents.h"

#include "Platform/Audio/AudioComponents.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Transform.h"
#include "Platform/Particles/ParticleComponents.h"
#include "Platform/Physics/PhysicsComponents.h"
#include "Platform/Spine/SpineComponents.h"
#include "Platform/UI/UIComponents.h"

namespace Platform {

void RegisterPlatformComponents() {
  ComponentRegistry::Register<Transform>();
  RegisterAudioComponents();
  RegisterPhysicsComponents();
  RegisterUIComponents();
  RegisterParticleComponents();
  RegisterSpineComponents();
}

}  // namespace Platform
