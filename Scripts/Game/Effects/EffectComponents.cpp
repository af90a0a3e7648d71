/*
 * Registers the effect component types with the component registry; this must happen before a
 * template that names one of them is built.
 */
#include "Scripts/Game/Effects/EffectComponents.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Scripts/Game/Effects/FruitParticleObj.h"
#include "Scripts/Game/Effects/ParticleObj.h"
#include "Scripts/Game/Effects/SpineAnimationSys.h"

void RegisterEffectComponents() {
  Platform::ComponentRegistry::Register<ParticleObj>();
  Platform::ComponentRegistry::Register<FruitParticleObj>();
  Platform::ComponentRegistry::Register<SpineAnimationSys>();
}
