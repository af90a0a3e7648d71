#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Assets/TemplateAssetRef.h"
#include "Platform/Core/FieldTable.h"

namespace Platform {

// Checks a template without making it, against the registered component types: the tree's form,
// every component type, every field and the kind of its value, every reference (the path must be
// in the template, and what it names must fit the field) and, through `assets`, every asset it
// names. The bundler runs it over the content, so a broken template fails the build.
class TemplateChecker {
 public:
  // Empty when the content has what `ref` names for a field of `type`, else what is missing.
  using AssetLookup = std::function<std::string(const TemplateAssetRef& ref, const AssetReferenceType& type)>;

  // One line per problem, each starting with the object's path ("Frame/CloseBtn: ..."); empty
  // when the template is sound. Without `assets`, asset references are checked for form only.
  static std::vector<std::string> Check(std::string_view json, const AssetLookup& assets = {});
};

}  // namespace Platform
