#pragma once
#include <string>

#include "tools/bundler/TemplateValidator.h"

namespace Tools {

// The bundler's check of templates, against the component types registered in this process
// (the caller registers every layer's types first) and the content about to be packed.
// A .json file is a template when it comes from the templates folder, or when its top level is
// an object with "components" or "children"; other JSON files (atlas layouts, the manifest)
// pass. Fails: JSON that does not parse, a malformed tree, an unknown component type or field,
// a value of the wrong kind, a reference to a path that is not in the template (or to an object
// without the component the field wants), and an asset that is not in the content: an atlas
// sprite must be a key of "frames" in <bundle>/<atlas>.json, a bundle asset an entry of that
// bundle. Built-in resources are taken on trust (they are registered at run time).
class ContentTemplateValidator final : public TemplateValidator {
 public:
  // `templatesRoot`: the folder whose <bundle>/<file> files are templates (may be empty).
  explicit ContentTemplateValidator(std::string templatesRoot = {});

  std::string Validate(const RawContent& content, const std::string& bundle, const std::string& file) const override;

 private:
  std::string templatesRoot_;
};

}  // namespace Tools
