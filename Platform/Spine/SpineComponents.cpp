/*
 * Makes the skeleton assets and the element that draws them known to the registries, through one
 * call at start-up.
 */
#include "Platform/Spine/SpineComponents.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Spine/SkeletonData.h"
#include "Platform/Spine/SkeletonGraphic.h"
#include "Platform/Spine/SkeletonMaterial.h"

namespace Platform {

void RegisterSpineComponents() {
  SkeletonData::RegisterAssetType();
  SkeletonMaterial::RegisterAssetType();
  ComponentRegistry::Register<SkeletonGraphic>();
}

}  // namespace Platform
