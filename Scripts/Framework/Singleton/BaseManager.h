#pragma once
#include <atomic>
#include <mutex>

#include "Platform/Core/Log.h"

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
    // Reentrant: a constructor may reach its own type's Instance without a deadlock.
    std::lock_guard guard(lockObj);
    T* made = instance.load(std::memory_order_relaxed);
    if (!made) {
      if constexpr (requires { new T(); }) {
        made = new T();
        instance.store(made, std::memory_order_release);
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
  static inline std::atomic<T*> instance{nullptr};
  static inline std::recursive_mutex lockObj;
};
