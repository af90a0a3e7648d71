#pragma once
#include <functional>
#include <memory>

#include "Platform/Core/WeakRef.h"
#include "Platform/Particles/ParticleMaterial.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Scripts/Game/Data/E_FruitId.h"
#include "Scripts/Game/Effects/ParticleObj.h"

// The juice burst of a merge: three particle systems (a splash, flying drops and sparkles)
// textured in the colours of the new fruit of the current theme.
class FruitParticleObj : public ParticleObj {
 public:
  // The three systems of the template: splash, drops, sparkles.
  Platform::WeakRef<Platform::ParticleSystem> particleSystem1;
  Platform::WeakRef<Platform::ParticleSystem> particleSystem2;
  Platform::WeakRef<Platform::ParticleSystem> particleSystem3;
  // Their renderers' materials, taken when the object is created.
  std::shared_ptr<Platform::ParticleMaterial> material1;
  std::shared_ptr<Platform::ParticleMaterial> material2;
  std::shared_ptr<Platform::ParticleMaterial> material3;

  // The base step, then the three materials.
  void Awake() override;
  // The callback, the juice textures of the theme and `fruitId` (SpriteNames::Juice), and
  // a size that grows with the fruit's.
  void Init(E_FruitId fruitId, std::function<void()> complete);

  // The burst's scale for a fruit: the template is drawn for a middle-sized fruit.
  static float BurstScale(E_FruitId fruitId);

  static const Platform::FieldTable& Fields();
};
