/*
 * Evaluates a curve by interpolating towards the first key not before t.
 */
#include "Platform/Particles/ParticleCurve.h"

namespace Platform {

float ParticleCurve::Evaluate(float t) const {
  if (keys.empty()) return 1;
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (t > b.time) continue;
    const float span = b.time - a.time;
    // Keys (0, 0.4) and (0.2, 1) give 0.7 at t 0.1.
    return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
  }
  return keys.back().value;
}

}  // namespace Platform
