#pragma once
#include <bit>
#include <cstdint>

#include "Platform/Core/Vector3.h"

namespace Platform {

// Equality of floats bit for bit: a zero changing sign is a change, and a NaN equals itself, so
// "set only when it changed" neither misses a change nor repeats one forever.
inline bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
inline bool SameBits(Vector3 a, Vector3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }

}  // namespace Platform
