#include "Scripts/Game/Effects/ParticleObj.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/Core/World.h"
#include "Scripts/Framework/Pool/PoolMgr.h"

void ParticleObj::Awake() {
  createdScale_ = transform()->localScale();
  particleSystem = gameObject()->GetComponent<Platform::ParticleSystem>();
  Platform::ParticleSystem* system = particleSystem.Get();
  if (!system) return;
  system->loop = false;
  system->stopAction = Platform::ParticleSystem::StopAction::Callback;
  system->Play();
}

void ParticleObj::Init(std::function<void()> complete) { completeAction = std::move(complete); }

void ParticleObj::Replay() {
  if (Platform::ParticleSystem* system = particleSystem.Get()) system->Restart();
}

void ParticleObj::RestoreCreatedScale() { transform()->SetLocalScale(createdScale_); }

void ParticleObj::OnParticleSystemStopped() {
  // A copy: the callback may hand this effect a new one.
  if (const std::function<void()> action = completeAction) action();
  Platform::GameObject* object = gameObject();
  PoolMgr::Instance()->PushObj(object);
  // Still out: its pool was forgotten (the scene it was made for was left) while it played. Under
  // the canvas, which outlives scenes, nothing else would ever remove it.
  if (object->activeSelf()) Platform::Destroy(object);
}

const Platform::FieldTable& ParticleObj::Fields() {
  static const Platform::RecordFields<ParticleObj> table;
  return table;
}
