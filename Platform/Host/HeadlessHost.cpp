#include "Platform/Host/HeadlessHost.h"

#include <cmath>

#include "Platform/Host/Engine.h"

namespace Platform {

void HeadlessHost::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine_.Frame(kFrameSeconds);
}

void HeadlessHost::RunSeconds(double seconds) { RunFrames(static_cast<int>(std::llround(seconds / kFrameSeconds))); }

}  // namespace Platform
