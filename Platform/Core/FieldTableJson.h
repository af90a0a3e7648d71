#pragma once
#include <nlohmann/json.hpp>

#include "Platform/Core/FieldTable.h"

namespace Platform {

// A value described by a field table as JSON: records as objects with their fields under their
// own names, lists as arrays, enumerations as their names, dictionaries as objects when their
// keys are strings and as arrays of {"key", "value"} objects otherwise.
nlohmann::json FieldValueToJson(const FieldType& type, const void* value);

template <FieldRecord T>
nlohmann::json FieldsToJson(const T& record) {
  return FieldValueToJson(T::Fields(), &record);
}

}  // namespace Platform
