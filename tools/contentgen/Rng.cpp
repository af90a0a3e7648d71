/*
 * Advances a 64-bit state by a constant and scrambles it into each output; the other draws build
 * on Next, so equal seeds and calls give equal results.
 */
#include "tools/contentgen/Rng.h"

namespace ContentGen {

Rng::Rng(uint64_t seed) : state_(seed) {}

Rng Rng::ForName(std::string_view name) {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return Rng(hash);
}

uint64_t Rng::Next() {  // SplitMix64
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// The top 53 bits fit a double exactly, which keeps the result below 1.
double Rng::Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

int Rng::Int(int lo, int hi) {
  if (hi <= lo) return lo;
  return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
}

}  // namespace ContentGen
