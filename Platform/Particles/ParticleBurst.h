#pragma once
#include <cstdint>

#include "Platform/Core/FieldTable.h"

namespace Platform {

// Particles emitted at once, `time` seconds into each cycle of a system: between minCount and
// maxCount of them (both included). In templates: [time, minCount, maxCount].
struct ParticleBurst {
  float time = 0;
  int32_t minCount = 10;
  int32_t maxCount = 10;

  static const FieldTable& Fields() {
    static const RecordFields<ParticleBurst> table = RecordFields<ParticleBurst>()
                                                         .Add("time", &ParticleBurst::time)
                                                         .Add("minCount", &ParticleBurst::minCount)
                                                         .Add("maxCount", &ParticleBurst::maxCount);
    return table;
  }
};

}  // namespace Platform
