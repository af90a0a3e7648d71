#pragma once

namespace Platform {

// A component that wants to hear when a particle system on its object has stopped: the system's
// stop action is Callback, it was not looping, and it and every system below it are done
// (emission over, last particle gone). Called from the system's LateUpdate.
class ParticleStopHandler {
 public:
  virtual void OnParticleSystemStopped() = 0;

 protected:
  ~ParticleStopHandler() = default;
};

}  // namespace Platform
