#pragma once
#include <functional>

#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Core/Vector3.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Particles/ParticleStopHandler.h"
#include "Platform/Particles/ParticleSystem.h"

// On the root of a pooled effect: plays the effect once and, when its particle system (with
// every system below it) has stopped, runs the optional callback and hands the object back to
// the pool. An effect without a particle system never stops and never goes back.
class ParticleObj : public Platform::Component, public Platform::ParticleStopHandler {
 public:
  // The particle system on the same object, found when the object is created.
  Platform::WeakRef<Platform::ParticleSystem> particleSystem;
  // Run when the effect has stopped, before it goes back to the pool; may be empty.
  std::function<void()> completeAction;

  // The creation step: the system plays once, reporting its stop here, and starts now.
  void Awake() override;
  void Init(std::function<void()> complete);
  // Plays the effect again from its start: a pooled effect handed out again (also one taken
  // back from its previous user while it still played).
  void Replay();
  void OnParticleSystemStopped() override;
  // Gives the object back the scale it was made with: parking and handing out keep the world
  // scale, which under another parent is another local scale.
  void RestoreCreatedScale();

  bool WantsFrameCalls() const override { return false; }

  static const Platform::FieldTable& Fields();

 private:
  Platform::Vector3 createdScale_ = Platform::Vector3::one();
};
