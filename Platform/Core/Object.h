#pragma once
#include <memory>

namespace Platform {

class Object;

// Shared by an object and every WeakRef to it; cleared when the object is destroyed.
struct ObjectAnchor {
  Object* object = nullptr;
};

// Base of everything that lives in a scene and may be destroyed while others still refer to it.
class Object {
 public:
  Object() : anchor_(std::make_shared<ObjectAnchor>(ObjectAnchor{this})) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { anchor_->object = nullptr; }

  const std::shared_ptr<ObjectAnchor>& Anchor() const { return anchor_; }
  // True until the object is really destroyed (destroy is deferred to the end of the frame).
  bool IsAlive() const { return anchor_->object != nullptr; }

 protected:
  // Called once by the world when the object is destroyed; the object may linger in memory
  // a little longer, but every WeakRef to it is empty from here on.
  void MarkDead() { anchor_->object = nullptr; }
  friend class World;

 private:
  std::shared_ptr<ObjectAnchor> anchor_;
};

}  // namespace Platform
