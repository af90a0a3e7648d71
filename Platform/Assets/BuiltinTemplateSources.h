#pragma once
#include <cstddef>

namespace Platform {

// The JSON of one built-in template, compiled in from Content/Builtin/<path>.json.
struct BuiltinTemplateSource {
  const char* path;
  const char* json;
};

// Generated into the build folder (Content/Builtin/EmbedTemplates.cmake), sorted by path.
extern const BuiltinTemplateSource kBuiltinTemplateSources[];
extern const size_t kBuiltinTemplateSourceCount;

}  // namespace Platform
