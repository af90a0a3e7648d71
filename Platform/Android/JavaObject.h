#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Platform {

// A handle to an object or class on the phone's Java side; id 0 is null.
struct JavaObject {
  uint64_t id = 0;
  // The Java class name, for logs and tests.
  std::string className;
  explicit operator bool() const { return id != 0; }
  bool operator==(const JavaObject&) const = default;
};

// One argument of a bridge call: a Java long, int, string or object.
using JavaValue = std::variant<int64_t, int32_t, std::string, JavaObject>;
using JavaArgs = std::vector<JavaValue>;

}  // namespace Platform
