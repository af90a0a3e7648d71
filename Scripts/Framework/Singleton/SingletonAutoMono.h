#pragma once
#include "Platform/Core/GameObject.h"
#include "Platform/Core/TypeName.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Core/World.h"

// Base of the manager singletons that are scene objects: the first access makes an object named
// after T that survives scene loads; if that object is destroyed, the next access makes another.
template <class T>
class SingletonAutoMono : public Platform::Component {
 public:
  static T* Instance() {
    if (T* existing = instance.Get()) return existing;
    Platform::GameObject* object = Platform::GameObject::Create(Platform::TypeName<T>());
    T* made = object->AddComponent<T>();
    instance = made;
    Platform::DontDestroyOnLoad(object);
    return made;
  }

 protected:
  static inline Platform::WeakRef<T> instance;
};
