#pragma once
#include <map>
#include <string>
#include <vector>

namespace Tools {

// The files about to be packed: bundle name -> (name inside the bundle -> bytes).
using RawContent = std::map<std::string, std::map<std::string, std::vector<unsigned char>>>;

// Checks a JSON file before it is packed. The bundler asks it about every .json file of every
// bundle, so that a broken template fails the build; it passes files that are not templates
// (an atlas layout) and may look at the rest of the content (the sprites a template names).
class TemplateValidator {
 public:
  virtual ~TemplateValidator() = default;
  // Empty when the file is fine; otherwise what is wrong and where in the file.
  virtual std::string Validate(const RawContent& content, const std::string& bundle, const std::string& file) const = 0;
};

}  // namespace Tools
