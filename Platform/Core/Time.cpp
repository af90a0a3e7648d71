/*
 * Keeps one shared clock that BeginFrame() advances; the getters only read what it stored. A new
 * time scale shows in the deltas from the next BeginFrame() on.
 */
#include "Platform/Core/Time.h"

#include <algorithm>

namespace Platform {
namespace {
struct TimeState {
  float scale = 1;
  float delta = 0;
  float unscaledDelta = 0;
  double time = 0;
  double unscaledTime = 0;
  int64_t frames = 0;
};
TimeState state;
}  // namespace

float Time::timeScale() { return state.scale; }
void Time::SetTimeScale(float scale) { state.scale = std::max(0.0f, scale); }
float Time::deltaTime() { return state.delta; }
float Time::unscaledDeltaTime() { return state.unscaledDelta; }
double Time::time() { return state.time; }
double Time::unscaledTime() { return state.unscaledTime; }
int64_t Time::frameCount() { return state.frames; }

void Time::BeginFrame(double realSeconds) {
  // At scale 2 a frame of 0.5 s counts as 1/3 s of real time and 2/3 s of scaled time; a negative
  // length counts as 0.
  const double clamped = std::clamp(realSeconds, 0.0, static_cast<double>(maximumDeltaTime));
  state.unscaledDelta = static_cast<float>(clamped);
  state.delta = static_cast<float>(clamped * state.scale);
  state.unscaledTime += clamped;
  state.time += clamped * state.scale;
  ++state.frames;
}

void Time::Reset() { state = TimeState{}; }

}  // namespace Platform
