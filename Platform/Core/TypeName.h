#pragma once
#include <string>
#include <string_view>

namespace Platform {

// The unqualified name of a type ("MonoMgr" for ::MonoMgr or Platform::MonoMgr).
// Singletons name their scene objects with it and records use it as their store key.
template <class T>
std::string TypeName() {
  std::string_view text = __PRETTY_FUNCTION__;  // "... [with T = ns::Name; ...]"
  const auto start = text.find("T = ") + 4;
  auto end = text.find_first_of(";]", start);
  std::string_view name = text.substr(start, end - start);
  // Keep the last component outside of template arguments.
  int depth = 0;
  size_t cut = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<')
      ++depth;
    else if (name[i] == '>')
      --depth;
    else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':')
      cut = i + 2;
  }
  return std::string(name.substr(cut));
}

}  // namespace Platform
