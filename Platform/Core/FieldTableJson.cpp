#include "Platform/Core/FieldTableJson.h"

#include <cstdint>
#include <string>

namespace Platform {

nlohmann::json FieldValueToJson(const FieldType& type, const void* value) {
  switch (type.kind()) {
    case FieldType::Kind::Boolean:
      return *static_cast<const bool*>(value);
    case FieldType::Kind::Int32:
      return *static_cast<const std::int32_t*>(value);
    case FieldType::Kind::Single:
      return *static_cast<const float*>(value);
    case FieldType::Kind::String:
      return *static_cast<const std::string*>(value);
    case FieldType::Kind::Enum:
      return static_cast<const EnumType&>(type).NameOf(value);
    case FieldType::Kind::List: {
      const auto& list = static_cast<const ListType&>(type);
      nlohmann::json array = nlohmann::json::array();
      const size_t size = list.Size(value);
      for (size_t i = 0; i < size; ++i)
        list.ReadElement(value, i,
                         [&](const void* element) { array.push_back(FieldValueToJson(list.element(), element)); });
      return array;
    }
    case FieldType::Kind::Dictionary: {
      const auto& dictionary = static_cast<const DictionaryType&>(type);
      const bool stringKeys = dictionary.key().kind() == FieldType::Kind::String;
      nlohmann::json out = stringKeys ? nlohmann::json::object() : nlohmann::json::array();
      dictionary.ForEach(value, [&](const void* key, const void* entry) {
        nlohmann::json json = FieldValueToJson(dictionary.value(), entry);
        if (stringKeys)
          out[*static_cast<const std::string*>(key)] = std::move(json);
        else
          out.push_back({{"key", FieldValueToJson(dictionary.key(), key)}, {"value", std::move(json)}});
      });
      return out;
    }
    case FieldType::Kind::Record: {
      const auto& table = static_cast<const FieldTable&>(type);
      nlohmann::json object = nlohmann::json::object();
      for (const FieldTable::Field& field : table.fields())
        object[field.name()] = FieldValueToJson(field.type(), field.In(value));
      return object;
    }
  }
  return nullptr;
}

}  // namespace Platform
