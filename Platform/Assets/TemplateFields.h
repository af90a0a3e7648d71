#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/FieldTableJson.h"

namespace Platform {

// Reads the "fields" object of a template's component through the type's field table: the one
// step that instantiation and the bundler's check share, so they agree on what a value may be.
class TemplateFields {
 public:
  // Checks each field of `fields` and, given a `component` (of `entry`'s type), sets it: in the
  // table's order, each value checked in full before anything is written, so a wrong value leaves
  // its field as it was. One line in `problems` for each unknown field and each wrong value:
  //   Frame/CloseBtn: Button.interactable: expected true or false, got "yes"
  static void Apply(const ComponentRegistry::Entry& entry, Component* component, const nlohmann::json& fields,
                    FieldJsonResolver& resolver, const std::string& where, std::vector<std::string>& problems);
};

}  // namespace Platform
