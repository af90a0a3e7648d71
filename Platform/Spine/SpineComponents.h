#pragma once

namespace Platform {

// Registers SkeletonGraphic with the ComponentRegistry and teaches the bundles the skeleton data
// and material types. RegisterPlatformComponents calls it.
void RegisterSpineComponents();

}  // namespace Platform
