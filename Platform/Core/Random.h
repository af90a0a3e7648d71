#pragma once
#include <cstdint>

namespace Platform {

// The engine's seedable random numbers; the same seed gives the same sequence on every machine.
class Random {
 public:
  static void InitState(uint64_t seed);
  // Back to the numbers a process starts with (tests that share one process).
  static void Reset();
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  static float Value();

 private:
  static uint64_t Next();
};

}  // namespace Platform
