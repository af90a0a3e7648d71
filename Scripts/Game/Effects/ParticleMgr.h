#pragma once
#include <functional>
#include <string>

#include "Platform/Core/Vector3.h"
#include "Platform/Core/WeakRef.h"
#include "Scripts/Framework/Singleton/BaseManager.h"
#include "Scripts/Game/Data/E_FruitId.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

// Plays the pooled particle effects of the bundle "particle" at a world position. The effects
// are drawn under the effect parent a play field hands over (its clip, so that juice never falls
// over the floor's picture) or, without one, on the canvas's Middle layer, over the play field
// and under the panels above it.
class ParticleMgr : public BaseManager<ParticleMgr> {
 public:
  static constexpr const char* kBundle = "particle";
  // The juice burst of a merge.
  static constexpr const char* kFruitParticle = "xigua";

  // The juice burst of a merge that made `fruitId`, at a world position.
  void PlayFruitParticle(E_FruitId fruitId, Platform::Vector3 position, std::function<void()> complete = nullptr);
  // Any pooled effect of the bundle by name.
  void PlayParticle(const std::string& particleName, Platform::Vector3 position,
                    std::function<void()> complete = nullptr);
  // Effects placed from now on go under `parent` while it lives and is active; null: the Middle
  // layer again.
  void SetEffectParent(Platform::Transform* parent) { effectParent = parent; }
  Platform::Transform* EffectParent() const { return effectParent.Get(); }

 private:
  friend class BaseManager<ParticleMgr>;
  ParticleMgr() = default;

  // Puts a delivered effect on the canvas at `position` and plays it from its start.
  void Place(Platform::GameObject* effect, Platform::Vector3 position) const;

  Platform::WeakRef<Platform::Transform> effectParent;
};
