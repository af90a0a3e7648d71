/*
 * Splits a reference such as "Frame/CloseBtn:Button" into the steps Frame and CloseBtn and the
 * component type Button.
 */
#include "Platform/Assets/TemplatePath.h"

namespace Platform {

std::optional<TemplatePath> TemplatePath::Parse(std::string_view text, std::string& error) {
  TemplatePath path;
  // The last colon counts, so an object name may contain one if a type follows: "A:B:C" is object
  // "A:B", type C.
  if (const size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    path.componentType = std::string(text.substr(colon + 1));
    text = text.substr(0, colon);
    if (path.componentType.empty()) {
      error = "the path names no component type after ':'";
      return std::nullopt;
    }
  }
  // No steps means the root, so ":Button" is the root's Button.
  if (text.empty() || text == ".") return path;
  while (true) {
    const size_t slash = text.find('/');
    const std::string_view step = text.substr(0, slash);
    // Catches "/A", "A//B" and "A/" alike.
    if (step.empty()) {
      error = "the path has an empty step";
      return std::nullopt;
    }
    path.steps.emplace_back(step);
    if (slash == std::string_view::npos) break;
    text = text.substr(slash + 1);
  }
  return path;
}

std::string TemplatePath::ObjectPath() const {
  if (steps.empty()) return ".";
  std::string text;
  for (const std::string& step : steps) text += (text.empty() ? "" : "/") + step;
  return text;
}

}  // namespace Platform
