#include "Platform/Host/EngineSetup.h"

#include "Platform/Audio/AudioSystem.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Render/RenderAssetTypes.h"
#include "Platform/Tween/TweenSystem.h"

namespace Platform {

void EngineSetup::InstallStandardSubsystems(Engine& engine, Audio audio) {
  // Bundles read textures, atlases and fonts (clips are taught by the audio system).
  RenderAssetTypes::Register();
  PhysicsWorld::AddTo(engine);
  TweenSystem::AddTo(engine);
  AudioSystem::Install(engine, audio == Audio::Device ? AudioSystem::Output::Device : AudioSystem::Output::Null);
}

}  // namespace Platform
