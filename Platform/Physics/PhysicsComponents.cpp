/*
 * Hands each physics component type to the ComponentRegistry as a template argument, so a new
 * physics component needs its own Register line here.
 */
#include "Platform/Physics/PhysicsComponents.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Physics/HingeJoint2D.h"
#include "Platform/Physics/Rigidbody2D.h"

namespace Platform {

void RegisterPhysicsComponents() {
  ComponentRegistry::Register<Rigidbody2D>();
  ComponentRegistry::Register<CircleCollider2D>();
  ComponentRegistry::Register<BoxCollider2D>();
  ComponentRegistry::Register<HingeJoint2D>();
}

}  // namespace Platform
