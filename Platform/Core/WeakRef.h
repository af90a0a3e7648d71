#pragma once
#include <memory>

#include "Platform/Core/Object.h"

namespace Platform {

// A reference that turns empty when its object is destroyed. Anything that outlives the call it
// was handed an object in (a callback, a routine, a pool list) keeps one of these, not a pointer.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  WeakRef(T* object) : anchor_(object ? object->Anchor() : nullptr), object_(object) {}
  template <class U>
  WeakRef(const WeakRef<U>& other) : WeakRef(static_cast<T*>(other.Get())) {}

  T* Get() const { return anchor_ && anchor_->object ? object_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const WeakRef& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  std::shared_ptr<ObjectAnchor> anchor_;
  T* object_ = nullptr;
};

}  // namespace Platform
