#pragma once
#include "Platform/Core/GameObject.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Core/World.h"

// A component that registers itself as the single T when it is created; a later second T
// removes itself (the component only) and the first stays. Never creates an instance.
template <class T>
class SingletonMono : public Platform::Component {
 public:
  static T* Instance() { return instance.Get(); }

  void Awake() override {
    if (T* existing = instance.Get(); existing && existing != this) {
      Platform::Destroy(this);
      return;
    }
    instance = static_cast<T*>(this);
    Platform::DontDestroyOnLoad(gameObject());
  }

 protected:
  static inline Platform::WeakRef<T> instance;
};
