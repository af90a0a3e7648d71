#pragma once
#include "Platform/Assets/GameObjectTemplate.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Transform.h"

namespace Platform {

// Makes the template's tree in the active scene, as the last child of `parent` (a root object
// without one), and returns its root, named "<name>(Clone)". With worldPositionStays the root's
// local values are taken as world values, else they stay local to `parent`.
// Every object is made and every field set before any component wakes: the tree is built
// inactive, its references resolved, then the root is activated as the template says, so a
// component's Awake finds its children and reads its fields. What cannot be made (an unknown
// component type, an unknown field, a wrong value, a reference to no object of the template, an
// asset that cannot be had) is logged as "Template '<name>': <path>: <problem>" and left out.
// Null only without a world.
GameObject* Instantiate(const GameObjectTemplate& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);

// Copies a live object with its children, their components (of registered types) and their
// field values, as above; a reference that points into the copied tree points into the copy,
// one that points outside it stays. Components of unregistered types are logged and left out.
// Null (and an error) for a missing or destroyed original.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);

}  // namespace Platform
