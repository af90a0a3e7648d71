#include "Scripts/Game/Effects/ParticleMgr.h"

#include "Platform/Core/GameObject.h"
#include "Scripts/Framework/Pool/PoolMgr.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Effects/FruitParticleObj.h"

void ParticleMgr::PlayFruitParticle(E_FruitId fruitId, Platform::Vector3 position, std::function<void()> complete) {
  PoolMgr::Instance()->GetObj(kBundle, kFruitParticle,
                              [fruitId, position, complete = std::move(complete)](Platform::GameObject* object) {
                                if (!object) return;
                                if (auto* particle = object->GetComponent<FruitParticleObj>())
                                  particle->Init(fruitId, complete);
                                Place(object, position);
                              });
}

void ParticleMgr::PlayParticle(const std::string& particleName, Platform::Vector3 position,
                               std::function<void()> complete) {
  PoolMgr::Instance()->GetObj(kBundle, particleName,
                              [position, complete = std::move(complete)](Platform::GameObject* object) {
                                if (!object) return;
                                if (auto* particle = object->GetComponent<ParticleObj>()) {
                                  particle->completeAction = complete;
                                  particle->RestoreCreatedScale();
                                }
                                Place(object, position);
                              });
}

void ParticleMgr::Place(Platform::GameObject* effect, Platform::Vector3 position) {
  // The canvas draws only what is under it; the last child of the layer draws over the rest.
  // Local values stay: the effect's scale is its own (parking changed its local scale).
  effect->transform()->SetParent(UIMgr::Instance()->GetLayerFather(E_UILayer::Middle), false);
  effect->transform()->SetAsLastSibling();
  effect->transform()->SetPosition(position);
  if (auto* particle = effect->GetComponent<ParticleObj>()) particle->Replay();
}
