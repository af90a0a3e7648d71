#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "Platform/Core/EngineSubsystem.h"
#include "Platform/Core/World.h"

namespace Platform {

// Owns the world and the subsystems and runs one frame in this order:
//   1. the host has delivered platform events (pointer, focus, background, quit)
//   2. Start for new components; fixed steps for the scaled time accumulated: FixedUpdate, then
//      each subsystem's FixedStep
//   3. pointer events to the UI
//   4. Start for new components, then Update
//   5. scene loads in progress, then routines in start order
//   6. LateUpdate, subsystems' LateStep, work handed over from other threads, deferred destroys
//   7. the host renders and paces
class Engine {
 public:
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine& Current();
  static bool Exists();

  World& world() { return world_; }

  // Adds a subsystem; the engine owns it. Returns it for the caller's convenience.
  template <class T>
  T* AddSubsystem(std::unique_ptr<T> subsystem) {
    T* raw = subsystem.get();
    subsystems_.push_back(std::move(subsystem));
    return raw;
  }

  // Runs one frame that lasted `realSeconds`.
  void Frame(double realSeconds);

  // The app gains or loses focus; and goes to or returns from the background.
  void SetFocus(bool hasFocus);
  void SetBackground(bool inBackground);

  // Any thread: runs `work` on the main thread in step 6 of the next frame.
  void PostToMainThread(std::function<void()> work);

 private:
  void DrainMainThreadQueue();
  void ForEachSubsystem(void (EngineSubsystem::*step)());

  World world_;
  std::vector<std::unique_ptr<EngineSubsystem>> subsystems_;
  // Scaled time not yet consumed by fixed steps.
  double fixedAccumulator_ = 0;
  std::mutex queueMutex_;
  std::vector<std::function<void()>> queue_;
  std::vector<std::function<void()>> draining_;
};

}  // namespace Platform
