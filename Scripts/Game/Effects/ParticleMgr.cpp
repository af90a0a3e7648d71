/*
 * Fetches effect objects from the pool by name, applies what the caller asked for and puts them on
 * the canvas. Both entry points hand the pool a callback, and both finish in Place, which picks
 * the parent, sets the position and restarts the effect. Settings go in before Place, because
 * Place ends by starting playback. The parent is chosen when the object is delivered, not when the
 * effect is requested.
 */
#include "Scripts/Game/Effects/ParticleMgr.h"

#include "Platform/Core/GameObject.h"
#include "Scripts/Framework/Pool/PoolMgr.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Effects/FruitParticleObj.h"

void ParticleMgr::PlayFruitParticle(E_FruitId fruitId, Platform::Vector3 position, std::function<void()> complete) {
  PoolMgr::Instance()->GetObj(kBundle, kFruitParticle,
                              [this, fruitId, position, complete = std::move(complete)](Platform::GameObject* object) {
                                if (!object) return;
                                if (auto* particle = object->GetComponent<FruitParticleObj>())
                                  particle->Init(fruitId, complete);
                                Place(object, position);
                              });
}

void ParticleMgr::PlayParticle(const std::string& particleName, Platform::Vector3 position,
                               std::function<void()> complete) {
  PoolMgr::Instance()->GetObj(kBundle, particleName,
                              [this, position, complete = std::move(complete)](Platform::GameObject* object) {
                                if (!object) return;
                                if (auto* particle = object->GetComponent<ParticleObj>()) {
                                  // Assigned even when empty, so a reused object cannot run the
                                  // callback of its previous use.
                                  particle->completeAction = complete;
                                  // Place attaches with the local scale kept, so the scale must be
                                  // right before it.
                                  particle->RestoreCreatedScale();
                                }
                                Place(object, position);
                              });
}

void ParticleMgr::Place(Platform::GameObject* effect, Platform::Vector3 position) const {
  // The canvas draws only what is under it; the last child of the parent draws over the rest.
  // Local values stay: the effect's scale is its own (parking changed its local scale).
  Platform::Transform* parent = effectParent.Get();
  if (!parent || !parent->gameObject()->activeInHierarchy())
    parent = UIMgr::Instance()->GetLayerFather(E_UILayer::Middle);
  effect->transform()->SetParent(parent, false);
  effect->transform()->SetAsLastSibling();
  // A world position, set after attaching: SetParent with false keeps local values, so one set
  // earlier would shift with the new parent.
  effect->transform()->SetPosition(position);
  if (auto* particle = effect->GetComponent<ParticleObj>()) particle->Replay();
}
