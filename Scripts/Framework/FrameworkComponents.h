#pragma once

// Registers the framework's component types with Platform::ComponentRegistry, under their class
// names: PoolObj, SoundObj, OutlineEx. The program, the bundler and tests call it once at start-up, after
// Platform::RegisterPlatformComponents.
void RegisterFrameworkComponents();
