/*
 * Sizes and textures the burst shown for a merged fruit. Awake gathers the three materials; Init
 * then scales the object and requests one juice texture per material, which arrives through a
 * callback. Awake must run before Init, because Init copies the material pointers and a null one
 * drops its texture.
 */
#include "Scripts/Game/Effects/FruitParticleObj.h"

#include <algorithm>
#include <string>

#include "Platform/Core/GameObject.h"
#include "Platform/Particles/ParticleSystemRenderer.h"
#include "Platform/Render/Texture.h"
#include "Scripts/Framework/Res/ABResMgr.h"
#include "Scripts/Game/Common/SpriteNames.h"
#include "Scripts/Game/Data/ConstValue.h"
#include "Scripts/Game/Data/GameDataMgr.h"

namespace {

constexpr const char* kJuiceBundle = "particlesprite";

// Gives null for an unset system or one without a renderer; Init then ignores the texture for that
// slot.
std::shared_ptr<Platform::ParticleMaterial> MaterialOf(const Platform::WeakRef<Platform::ParticleSystem>& system) {
  Platform::ParticleSystemRenderer* renderer = system ? system->renderer() : nullptr;
  return renderer ? renderer->material() : nullptr;
}

}  // namespace

void FruitParticleObj::Awake() {
  ParticleObj::Awake();
  material1 = MaterialOf(particleSystem1);
  material2 = MaterialOf(particleSystem2);
  material3 = MaterialOf(particleSystem3);
}

float FruitParticleObj::BurstScale(E_FruitId fruitId) {
  auto it = ConstValue::FruitScaleParam.find(fruitId);
  // An id without an entry, such as None, takes 0.5 and so 0.25 + 1.7 * 0.5 = 1.1 before
  // fruitscale. Fruit_7 gives 0.25 + 1.7 * 0.44 = 0.998, about the template's own size.
  const float base = it == ConstValue::FruitScaleParam.end() ? 0.5f : it->second;
  // The template is drawn for Fruit_7; from 0.45 for the smallest fruits up to 1.81 for the
  // watermelon: small merges pop, big ones splash across the box.
  return std::clamp(0.25f + 1.7f * base, 0.45f, 1.9f) * GameDataMgr::Instance()->fruitscale;
}

void FruitParticleObj::Init(E_FruitId fruitId, std::function<void()> complete) {
  completeAction = std::move(complete);
  const float scale = BurstScale(fruitId);
  transform()->SetLocalScale({scale, scale, 1});
  const int themeid = GameDataMgr::Instance()->generalData.themeid;
  const std::shared_ptr<Platform::ParticleMaterial> materials[3] = {material1, material2, material3};
  for (int k = 1; k <= 3; ++k) {
    // The callback holds this shared pointer and not the burst object, so the material still
    // exists if the object is destroyed before the texture arrives.
    const std::shared_ptr<Platform::ParticleMaterial> material = materials[k - 1];
    // A texture that is missing leaves the one before it in place.
    ABResMgr::Instance()->LoadResAsync<Platform::Texture>(
        kJuiceBundle, SpriteNames::Juice(themeid, k, static_cast<int>(fruitId)),
        [material](std::shared_ptr<Platform::Texture> texture) {
          if (texture && material) material->mainTexture = std::move(texture);
        },
        true);
  }
}

const Platform::FieldTable& FruitParticleObj::Fields() {
  using F = FruitParticleObj;
  // Base adds ParticleObj's fields to the three systems, so one table describes the whole
  // component.
  static const Platform::RecordFields<F> table = Platform::RecordFields<F>()
                                                     .Base<ParticleObj>(ParticleObj::Fields())
                                                     .Add("particleSystem1", &F::particleSystem1)
                                                     .Add("particleSystem2", &F::particleSystem2)
                                                     .Add("particleSystem3", &F::particleSystem3);
  return table;
}
