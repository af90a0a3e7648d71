#pragma once
#include <functional>

#include "Platform/Core/Vector3.h"
#include "Scripts/Framework/Singleton/BaseManager.h"
#include "Scripts/Game/Data/E_FruitId.h"

// Plays the pooled merge effects. The juice burst itself arrives with the particle effects.
class ParticleMgr : public BaseManager<ParticleMgr> {
 public:
  // The juice burst of a merge that made `fruitId`, at a world position.
  void PlayFruitParticle(E_FruitId fruitId, Platform::Vector3 position, std::function<void()> callBack = nullptr) {
    (void)fruitId;
    (void)position;
    (void)callBack;
  }

 private:
  friend class BaseManager<ParticleMgr>;
  ParticleMgr() = default;
};
