#pragma once
#include "Platform/Core/FieldTable.h"

namespace Platform {

// A value picked anew for every particle, evenly between min and max (equal ends: a constant).
// In templates: [min, max].
struct ParticleRange {
  float min = 0;
  float max = 0;

  constexpr ParticleRange() = default;
  constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}

  // The value at `t` in 0..1 of the way from min to max.
  constexpr float Lerp(float t) const { return min + (max - min) * t; }

  static const FieldTable& Fields() {
    static const RecordFields<ParticleRange> table =
        RecordFields<ParticleRange>().Add("min", &ParticleRange::min).Add("max", &ParticleRange::max);
    return table;
  }
};

}  // namespace Platform
