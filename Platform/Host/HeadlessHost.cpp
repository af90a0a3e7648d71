/*
 * Steps the engine by a constant frame length, however long a frame really takes to compute.
 */
#include "Platform/Host/HeadlessHost.h"

#include <cmath>

#include "Platform/Core/Clock.h"
#include "Platform/Core/Engine.h"

namespace Platform {

HeadlessHost::HeadlessHost(Engine& engine) : engine_(engine) { Clock::FollowFrameClock(kStartUnixSeconds); }

void HeadlessHost::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine_.Frame(kFrameSeconds);
}

// 0.04 s is 2.4 frames, so 2 run.
void HeadlessHost::RunSeconds(double seconds) { RunFrames(static_cast<int>(std::llround(seconds / kFrameSeconds))); }

}  // namespace Platform
