#pragma once
#include <cmath>

// A number read from the store that goes to the physics (a position, angle or velocity). Box2D
// aborts on a non-finite one, and squares lengths after a change of space has scaled them, so
// a stored number is usable only when it is finite and no larger than this: odd values within
// it (a fruit far outside the box, a fast spin) are kept as saved.
inline constexpr float kLargestUsableStoredNumber = 1e15f;

inline bool IsUsableStoredNumber(float value) {
  return std::isfinite(value) && std::fabs(value) <= kLargestUsableStoredNumber;
}
