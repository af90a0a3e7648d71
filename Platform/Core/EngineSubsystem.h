#pragma once
#include <string>

namespace Platform {

// A part of the engine that takes its turn in the frame (physics, UI input, tweens, the network).
// Each hook runs at its place in Engine::Frame; the defaults do nothing.
class EngineSubsystem {
 public:
  virtual ~EngineSubsystem() = default;
  // Step 2, after the components' FixedUpdate: one physics step of Time::fixedDeltaTime.
  virtual void FixedStep() {}
  // Step 3: pointer events to the UI.
  virtual void ProcessInput() {}
  // Step 6, after LateUpdate: tweens, web request polling.
  virtual void LateStep() {}
  // The app went to the background (true) or came back from it (false), after the components
  // were told.
  virtual void ApplicationPause(bool /*paused*/) {}
  // A scene was loaded and built.
  virtual void SceneLoaded(const std::string& /*name*/) {}
};

}  // namespace Platform
