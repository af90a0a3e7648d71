#pragma once
#include <cstdint>
#include <string_view>

namespace ContentGen {

// Seeded random numbers for art and sound; every asset seeds its own from its name, so the output
// never depends on the order in which assets are made.
class Rng {
 public:
  explicit Rng(uint64_t seed);
  static Rng ForName(std::string_view name);

  uint64_t Next();
  // Uniform in [0, 1).
  double Unit();
  // Uniform in [lo, hi).
  double Range(double lo, double hi);
  // Uniform integer in [lo, hi].
  int Int(int lo, int hi);

 private:
  uint64_t state_;
};

}  // namespace ContentGen
