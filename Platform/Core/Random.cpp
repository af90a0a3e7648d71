/*
 * Produces random integers and floats from one process-wide state. Each draw advances that state
 * by one step, so the order and number of draws decide the results.
 */
#include "Platform/Core/Random.h"

namespace Platform {
namespace {
// splitmix64 seeding into xoshiro-like state kept simple: one 64-bit state, well mixed.
constexpr uint64_t kStartState = 0x853c49e6748fea9bULL;
uint64_t state = kStartState;
}  // namespace

void Random::Reset() { state = kStartState; }

void Random::InitState(uint64_t seed) { state = seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL; }

uint64_t Random::Next() {
  uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range draws nothing and leaves the sequence where it was.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the span may exceed an int. Range(-2, 3) has span 5 and gives -2 to
  // 2.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

// Keeps the top 24 bits, which a float holds exactly; dividing by 16777215 makes both 0 and 1
// reachable.
float Random::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace Platform
