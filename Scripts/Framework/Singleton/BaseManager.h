#pragma once
#include <atomic>
#include <mutex>

#include "Platform/Core/Log.h"
#include "Platform/Core/TypeName.h"
#include "Scripts/Framework/Singleton/ManagerRegistry.h"

// Base of the plain manager singletons. T declares `friend class BaseManager<T>;` and a private
// parameterless constructor, so that nothing but Instance() makes one. The instance lives until
// the process ends.
template <class T>
class BaseManager {
 public:
  // The single T, made on first access; safe from any thread. Null (and an error logged) when T
  // has no parameterless constructor.
  static T* Instance() {
    if (T* existing = instance.load(std::memory_order_acquire)) return existing;
    // Each T has its own lock, so a constructor may reach other managers' Instance. Its own
    // Instance it may not: the instance is stored only once the constructor has returned, so
    // that access would make another T, and so on without end; it is refused instead.
    std::lock_guard guard(lockObj);
    T* made = instance.load(std::memory_order_relaxed);
    if (!made) {
      if constexpr (requires { new T(); }) {
        if (constructing) {
          Platform::Log::Error("BaseManager: the constructor of " + Platform::TypeName<T>() +
                               " reached its own Instance");
          return nullptr;
        }
        constructing = true;
        made = new T();
        constructing = false;
        instance.store(made, std::memory_order_release);
        ManagerRegistry::Made(&Forget);
      } else {
        Platform::Log::Error("没有得到对应的无参构造函数");
      }
    }
    return made;
  }

  static bool InstanceisNull() { return instance.load(std::memory_order_acquire) == nullptr; }

 protected:
  BaseManager() = default;
  ~BaseManager() = default;

 private:
  // Ends the instance; only the test support calls it, through ManagerRegistry.
  static void Forget() { delete instance.exchange(nullptr, std::memory_order_acq_rel); }

  static inline std::atomic<T*> instance{nullptr};
  // Recursive, so that a constructor reaching its own Instance is told, not deadlocked.
  static inline std::recursive_mutex lockObj;
  // A T is being constructed (read and written under lockObj).
  static inline bool constructing = false;
};
