#include "Platform/Host/EngineSetup.h"

#include "Platform/Audio/AudioSystem.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Tween/TweenSystem.h"

namespace Platform {

void EngineSetup::InstallStandardSubsystems(Engine& engine, Audio audio) {
  PhysicsWorld::AddTo(engine);
  TweenSystem::AddTo(engine);
  AudioSystem::Install(engine, audio == Audio::Device ? AudioSystem::Output::Device : AudioSystem::Output::Null);
}

}  // namespace Platform
