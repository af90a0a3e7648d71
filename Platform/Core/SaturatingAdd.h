#pragma once
#include <limits>

namespace Platform {

// a + b held to the int range: a stored score or count near the limit stops there instead of
// overflowing (undefined behaviour, in practice a sudden negative score).
constexpr int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace Platform
