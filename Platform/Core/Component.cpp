/*
 * Passes a component's requests on to its game object and to the current world, which owns the
 * routines. Names, transforms and starting routines go through gameObject_ unchecked, so the
 * component must already be attached.
 */
#include "Platform/Core/Component.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/World.h"

namespace Platform {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  World::Current().RefreshComponent(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // Only the object's active state counts here; a disabled component can still start a routine.
  if (!gameObject_->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
    return {};
  }
  return World::Current().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { World::Current().routines().Stop(handle); }

void Component::StopAllCoroutines() { World::Current().routines().StopAll(this); }

}  // namespace Platform
