#pragma once
#include <memory>

#include "Platform/Render/Color.h"
#include "Platform/Render/Texture.h"

namespace Platform {

// What a particle renderer draws its particles with: a texture, shown whole on every particle,
// and a tint. Each renderer owns its own material, so changing one at run time (the texture of
// a theme) changes only that renderer. Without a texture particles are soft white discs.
class ParticleMaterial {
 public:
  std::shared_ptr<Texture> mainTexture;
  // Multiplies every particle's colour.
  Color color = Color::White();
};

}  // namespace Platform
