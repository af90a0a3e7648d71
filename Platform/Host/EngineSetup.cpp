#include "Platform/Host/EngineSetup.h"

#include "Platform/Analytics/LocalAnalyticsService.h"
#include "Platform/Assets/BuiltinTemplates.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Host/PlatformComponents.h"
#include "Platform/Net/WebRequestSystem.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Render/RenderAssetTypes.h"
#include "Platform/Tween/TweenSystem.h"

namespace Platform {

void EngineSetup::InstallStandardSubsystems(Engine& engine, Audio audio) {
  // Bundles read textures, atlases and fonts (clips are taught by the audio system); templates
  // may name the engine's component types, and the four built-in templates are at hand.
  RenderAssetTypes::Register();
  RegisterPlatformComponents();
  RegisterBuiltinTemplates();
  PhysicsWorld::AddTo(engine);
  TweenSystem::AddTo(engine);
  AudioSystem::Install(engine, audio == Audio::Device ? AudioSystem::Output::Device : AudioSystem::Output::Null);
  WebRequestSystem::Install(engine);
  LocalAnalyticsService::Install(engine);
}

}  // namespace Platform
