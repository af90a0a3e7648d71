// The template reader: any text is read as a template and checked against the component types
// the game registers; what reads is made into scene objects, runs a frame and is destroyed.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Platform/Assets/GameObjectTemplate.h"
#include "Platform/Assets/Instantiate.h"
#include "Platform/Assets/TemplateChecker.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Core/World.h"
#include "Platform/Host/EngineSetup.h"
#include "Platform/Host/PlatformComponents.h"
#include "Scripts/Framework/FrameworkComponents.h"
#include "Scripts/Game/GameComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Setup();
  static Platform::Engine* const engine = [] {
    auto* made = new Platform::Engine;
    Platform::EngineSetup::InstallStandardSubsystems(*made, Platform::EngineSetup::Audio::Silent);
    Platform::RegisterPlatformComponents();
    RegisterFrameworkComponents();
    RegisterGameComponents();
    return made;
  }();
  const std::string_view text = fuzz::Text(data, size);
  (void)Platform::TemplateChecker::Check(text);
  std::vector<std::string> problems;
  const auto made = Platform::GameObjectTemplate::Parse("Fuzz", text, problems);
  if (!made) return 0;
  // A component may destroy its own object in the frame.
  const Platform::WeakRef<Platform::GameObject> object = Platform::Instantiate(*made);
  engine->Frame(1.0 / 60);
  if (object.Get()) Platform::Destroy(object.Get());
  engine->world().FlushDestroys();
  return 0;
}
