#include "Scripts/Framework/FrameworkComponents.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Scripts/Framework/Music/SoundObj.h"
#include "Scripts/Framework/Pool/PoolObj.h"
#include "Scripts/Framework/UI/OutlineEx.h"

void RegisterFrameworkComponents() {
  Platform::ComponentRegistry::Register<PoolObj>();
  // SoundObj finds its audio player when it wakes; it has nothing to set.
  Platform::ComponentRegistry::Register<SoundObj>();
  Platform::ComponentRegistry::Register<OutlineEx>();
}
