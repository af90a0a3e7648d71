#pragma once
#include <string>

#include "Platform/Core/Object.h"

namespace Platform {

// Something read from a bundle or made by a built-in resource: a text, a texture, an atlas,
// a clip, a template. Shared by its users (std::shared_ptr) and lives as long as they do; a
// WeakRef to it turns empty once the last user lets go.
class Asset : public Object {
 public:
  explicit Asset(std::string name) : name_(std::move(name)) {}

  // The asset's name: its file name without the extension ("FruitAtlas").
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace Platform
