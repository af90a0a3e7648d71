#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "Platform/Core/FieldTable.h"

namespace Platform {

// A value described by a field table as JSON: records as objects with their fields under their
// own names, lists as arrays, enumerations as their names, dictionaries as objects when their
// keys are strings and as arrays of {"key", "value"} objects otherwise. A reference is the path
// of its object from the root of its tree ("Canvas/Bottom", with ":Type" for a component), an
// asset its name; either is null when there is none.
nlohmann::json FieldValueToJson(const FieldType& type, const void* value);

template <FieldRecord T>
nlohmann::json FieldsToJson(const T& record) {
  return FieldValueToJson(T::Fields(), &record);
}

// Reads the values that point outside themselves, for FieldValueFromJson: references to scene
// objects and components, and assets.
class FieldJsonResolver {
 public:
  virtual ~FieldJsonResolver() = default;
  // Reads the reference written as `json` into `out` (a null `out` only checks); false, with
  // `error` saying why, when it names nothing the field can point at.
  virtual bool ReadReference(const ReferenceType& type, const nlohmann::json& json, void* out, std::string& error) = 0;
  virtual bool ReadAsset(const AssetReferenceType& type, const nlohmann::json& json, void* out, std::string& error) = 0;
};

// Reads a value in the form FieldValueToJson writes, and in the shorter forms templates use:
//   a record as an array of its first fields in order ([x, y] for a Vector2, [r, g, b] for a
//   colour), or as an object naming some of its fields (the others keep their values);
//   an enumeration as its name or its number; an Int32 as a whole number (3 or 3.0).
// References and assets go to `resolver`; without one only null is read (it clears them).
// A null `out` only checks. A failed read may leave `out` partly written: check first when that
// matters. `error` gets where inside the value (after `where`, the name of the value itself)
// and what is wrong:
//   anchors[1].x: expected a number, got "a"
bool FieldValueFromJson(const FieldType& type, const nlohmann::json& json, void* out, std::string& error,
                        FieldJsonResolver* resolver = nullptr, std::string_view where = {});

// A short quotation of a JSON value for error messages.
std::string JsonQuote(const nlohmann::json& json);

}  // namespace Platform
