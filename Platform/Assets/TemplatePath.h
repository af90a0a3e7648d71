#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// A reference inside a template, written as a path from the template's root:
//   "Frame/CloseBtn"          the object (or, for a component field, its first fitting component)
//   "Frame/CloseBtn:Button"   that object's component registered as "Button"
//   "" or "."                 the root; ".:Canvas" its Canvas
// Each step names a child: the first child of that name, as Transform::Find does.
struct TemplatePath {
  // Child names from the root down; empty for the root itself.
  std::vector<std::string> steps;
  // The registered type after ':'; empty when none is named.
  std::string componentType;

  // Nothing, with `error` saying why, for an empty step ("A//B") or an empty type ("A:").
  static std::optional<TemplatePath> Parse(std::string_view text, std::string& error);
  // The object part as written ("Frame/CloseBtn", "." for the root).
  std::string ObjectPath() const;
};

}  // namespace Platform
