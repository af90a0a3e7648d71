#pragma once
#include <initializer_list>
#include <vector>

#include "Platform/Core/FieldTable.h"

namespace Platform {

// A multiplier over a particle's life: keys of (time 0..1 of the life, value), straight lines
// between them, the end keys' values held beyond them. No keys: 1 all along. In templates:
// {"keys": [[0, 0.4], [0.2, 1], [1, 0]]}.
class ParticleCurve {
 public:
  struct Key {
    float time = 0;
    float value = 1;

    static const FieldTable& Fields() {
      static const RecordFields<Key> table = RecordFields<Key>().Add("time", &Key::time).Add("value", &Key::value);
      return table;
    }
  };

  ParticleCurve() = default;
  ParticleCurve(std::initializer_list<Key> keys) : keys(keys) {}

  // The value at `t` (0..1 of the life). Keys are expected in time order.
  float Evaluate(float t) const;

  std::vector<Key> keys;

  static const FieldTable& Fields() {
    static const RecordFields<ParticleCurve> table = RecordFields<ParticleCurve>().Add("keys", &ParticleCurve::keys);
    return table;
  }
};

}  // namespace Platform
