/*
 * Goes over a component's fields twice: once through the JSON for names the table lacks, then
 * through the table for the values.
 */
#include "Platform/Assets/TemplateFields.h"

namespace Platform {

void TemplateFields::Apply(const ComponentRegistry::Entry& entry, Component* component, const nlohmann::json& fields,
                           FieldJsonResolver& resolver, const std::string& where, std::vector<std::string>& problems) {
  if (!fields.is_object()) return;
  const FieldTable& table = *entry.fields;
  for (const auto& [name, value] : fields.items())
    if (!table.Find(name)) problems.push_back(where + ": " + entry.name + ": unknown field '" + name + "'");
  for (const FieldTable::Field& field : table.fields()) {
    auto it = fields.find(field.name());
    if (it == fields.end()) continue;
    const std::string place = entry.name + "." + field.name();
    std::string error;
    // A null target makes this a check only. The same conversion runs again inside Write, so a
    // value that fails here never reaches the component.
    bool good = FieldValueFromJson(field.type(), *it, nullptr, error, &resolver, place);
    if (good && component)
      good = field.Write(entry.Record(component), [&](void* value) {
        return FieldValueFromJson(field.type(), *it, value, error, &resolver, place);
      });
    // Write can fail without a reason of its own, hence the fallback text.
    if (!good) problems.push_back(where + ": " + (error.empty() ? place + ": cannot be set" : error));
  }
}

}  // namespace Platform
