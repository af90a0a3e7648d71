#pragma once
#include "Platform/Core/FieldTable.h"

namespace Platform {

// Registers the component types of Platform with the ComponentRegistry, under their class names:
// Transform, AudioSource, Rigidbody2D, CircleCollider2D, BoxCollider2D, HingeJoint2D, the UI's
// (RegisterUIComponents), the particle system and its renderer (RegisterParticleComponents) and
// the skeleton element with its asset types (RegisterSpineComponents).
// The program, the bundler and tests call it once at start-up, before templates are made.
void RegisterPlatformComponents();

// The fields of every transform ("localPosition", "localRotation", "localScale"), for the
// tables of transform types to start from: RecordFields<RectTransform>().Base<Transform>(TransformFields()).
const FieldTable& TransformFields();

}  // namespace Platform
