/*
 * Turns field values into JSON and back, driven by a FieldType that describes the memory behind an
 * untyped pointer. FieldValueToJson recurses through lists, dictionaries and records on the way
 * out, and FieldValueFromJson hands the way in to a JsonReader that follows the same kinds. The
 * reader stops at the first failure and reports it with its place, a path it extends and trims as
 * it descends. With a null output pointer the same walk only checks the JSON. References and
 * assets are written as text, but reading that text back needs a resolver.
 */
#include "Platform/Core/FieldTableJson.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Platform/Core/GameObject.h"

namespace Platform {
namespace {

// Names from the root of the object's tree down to it.
std::string HierarchyPath(const GameObject& object) {
  // The walk climbs from the object to its root, so names are gathered child first and joined in
  // reverse: Hand, Arm, Robot becomes "Robot/Arm/Hand".
  std::vector<const std::string*> names;
  for (const Transform* at = object.transform(); at; at = at->parent()) names.push_back(&at->gameObject()->name());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + **it;
  return path;
}

// A component is written as its object's path plus a type, as in "Robot/Arm:Motor". That type is
// the one the reference declares, not the component's own class. An empty reference gives null,
// and so does a target that is neither a game object nor a component.
nlohmann::json ReferenceToJson(const ReferenceType& type, const void* value) {
  const Object* target = type.Get(value);
  if (!target) return nullptr;
  if (const auto* object = dynamic_cast<const GameObject*>(target)) return HierarchyPath(*object);
  if (const auto* component = dynamic_cast<const Component*>(target))
    return HierarchyPath(*component->gameObject()) + ":" + type.name();
  return nullptr;
}

// One read of FieldValueFromJson; `where` is the place inside the value read so far.
class JsonReader {
 public:
  JsonReader(std::string& error, FieldJsonResolver* resolver, std::string_view where)
      : error_(error), resolver_(resolver), where_(where) {}

  // The kind alone decides how `type` and `out` are cast, so `out` must point to storage of
  // exactly that C++ type, or be null for a check that stores nothing.
  bool Read(const FieldType& type, const nlohmann::json& json, void* out) {
    switch (type.kind()) {
      case FieldType::Kind::Boolean:
        if (!json.is_boolean()) return Fail("expected true or false, got " + JsonQuote(json));
        if (out) *static_cast<bool*>(out) = json.get<bool>();
        return true;
      case FieldType::Kind::Int32:
        return ReadInt(json, out);
      case FieldType::Kind::Single: {
        if (!json.is_number()) return Fail("expected a number, got " + JsonQuote(json));
        const double number = json.get<double>();
        // Tested before the cast, since converting a double outside float's range is undefined.
        // 1e39 is refused here, while 0.1 passes and merely loses precision.
        if (std::abs(number) > std::numeric_limits<float>::max())
          return Fail("the number " + json.dump() + " is too large");
        if (out) *static_cast<float*>(out) = static_cast<float>(number);
        return true;
      }
      case FieldType::Kind::String:
        if (!json.is_string()) return Fail("expected a string, got " + JsonQuote(json));
        if (out) *static_cast<std::string*>(out) = json.get<std::string>();
        return true;
      case FieldType::Kind::Enum:
        return ReadEnum(static_cast<const EnumType&>(type), json, out);
      case FieldType::Kind::List:
        return ReadList(static_cast<const ListType&>(type), json, out);
      case FieldType::Kind::Dictionary:
        return ReadDictionary(static_cast<const DictionaryType&>(type), json, out);
      case FieldType::Kind::Record:
        return ReadRecord(static_cast<const FieldTable&>(type), json, out);
      case FieldType::Kind::Reference: {
        const auto& reference = static_cast<const ReferenceType&>(type);
        // With a resolver even a JSON null goes to it, and `out` may be null during a check.
        // Without one, null is the only readable value and resets the reference.
        if (resolver_) return Resolved(resolver_->ReadReference(reference, json, out, problem_));
        if (!json.is_null()) return Fail("a reference to a " + type.name() + " cannot be read here");
        if (out) type.Reset(out);
        return true;
      }
      case FieldType::Kind::Asset: {
        const auto& asset = static_cast<const AssetReferenceType&>(type);
        if (resolver_) return Resolved(resolver_->ReadAsset(asset, json, out, problem_));
        if (!json.is_null()) return Fail("a " + type.name() + " asset cannot be read here");
        if (out) type.Reset(out);
        return true;
      }
    }
    return Fail("unknown kind of value");
  }

 private:
  // Must run while the failing step is still part of `where_`, because the place is copied into
  // the message here. Returning false lets callers fail in one statement.
  bool Fail(const std::string& what) {
    error_ = where_.empty() ? what : where_ + ": " + what;
    return false;
  }
  // The resolver knows nothing of the place, so its text lands in `problem_` first and passes
  // through Fail to get the prefix.
  bool Resolved(bool good) {
    if (good) return true;
    const std::string what = problem_;
    problem_.clear();
    return Fail(what);
  }

  // Reads `json` into `out` with `step` appended to the place.
  template <class F>
  bool At(const std::string& step, F&& read) {
    // Steps nest like a stack: inside "[2]" a field adds ".speed", giving "[2].speed", and cutting
    // back to the mark leaves "[2]" for the next sibling.
    const size_t mark = where_.size();
    where_ += step;
    const bool good = read();
    where_.resize(mark);
    return good;
  }

  bool ReadInt(const nlohmann::json& json, void* out) {
    if (!json.is_number()) return Fail("expected a whole number, got " + JsonQuote(json));
    const double number = json.get<double>();
    // A float with no fraction counts as whole, so 3.0 reads as 3 and 3.5 is refused.
    if (json.is_number_float() && std::floor(number) != number)
      return Fail("expected a whole number, got " + json.dump());
    std::int64_t whole = 0;
    // Unsigned comes first because is_number_integer is also true for unsigned values. Those above
    // the int64 maximum are clamped to it, as a plain cast could turn them negative and let them
    // slip past the range test below.
    if (json.is_number_unsigned())
      whole = json.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                  ? std::numeric_limits<std::int64_t>::max()
                  : static_cast<std::int64_t>(json.get<std::uint64_t>());
    else if (json.is_number_integer())
      whole = json.get<std::int64_t>();
    else if (std::abs(number) < 1e18)
      whole = static_cast<std::int64_t>(number);
    else
      whole = std::numeric_limits<std::int64_t>::max();
    // Numbers too big for int64 arrive here as its maximum and fail, 1e20 and -1e20 alike.
    // 2147483647 is the largest value that passes.
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
      return Fail("the number " + json.dump() + " does not fit in 32 bits");
    if (out) *static_cast<std::int32_t*>(out) = static_cast<std::int32_t>(whole);
    return true;
  }

  // An integer is handed to Parse as decimal text, so 2 is looked up as "2", while a float such as
  // 2.0 is refused. Parse also receives the null `out` of a check.
  bool ReadEnum(const EnumType& type, const nlohmann::json& json, void* out) {
    std::string text;
    if (json.is_string())
      text = json.get<std::string>();
    else if (json.is_number_integer())
      text = std::to_string(json.get<std::int64_t>());
    else
      return Fail("expected a name of " + type.name() + ", got " + JsonQuote(json));
    if (!type.Parse(text, out)) return Fail(JsonQuote(json) + " is not a value of " + type.name());
    return true;
  }

  bool ReadList(const ListType& type, const nlohmann::json& json, void* out) {
    if (!json.is_array()) return Fail("expected a list, got " + JsonQuote(json));
    // The old elements go before any new one is read, so a failure partway leaves the list
    // changed.
    if (out) {
      type.Clear(out);
      type.Reserve(out, json.size());
    }
    for (size_t i = 0; i < json.size(); ++i) {
      bool good = true;
      At("[" + std::to_string(i) + "]", [&] {
        if (!out) return good = Read(type.element(), json[i], nullptr);
        // The element is filled in place through a callback, so its outcome travels back in `good`
        // rather than as a return value.
        type.AppendElement(out, [&](void* element) { good = Read(type.element(), json[i], element); });
        return good;
      });
      if (!good) return false;
    }
    return true;
  }

  bool ReadDictionary(const DictionaryType& type, const nlohmann::json& json, void* out) {
    const bool stringKeys = type.key().kind() == FieldType::Kind::String;
    // Entries as (key, value, place) in the order written.
    struct Entry {
      // The key is a copy because the object form has only a string to offer, whereas the value
      // points into `json`, which outlives the entries.
      nlohmann::json key;
      const nlohmann::json* value;
      std::string place;
    };
    std::vector<Entry> entries;
    if (stringKeys && json.is_object()) {
      for (const auto& [key, value] : json.items()) entries.push_back({key, &value, "[" + JsonQuote(key) + "]"});
    } else if (json.is_array()) {
      for (size_t i = 0; i < json.size(); ++i) {
        const nlohmann::json& entry = json[i];
        const std::string place = "[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("key") || !entry.contains("value") || entry.size() != 2)
          return At(place, [&] { return Fail("expected {\"key\": ..., \"value\": ...}, got " + JsonQuote(entry)); });
        entries.push_back({entry["key"], &entry["value"], place});
      }
    } else {
      return Fail(std::string("expected ") + (stringKeys ? "an object" : "a list of {\"key\", \"value\"} objects") +
                  ", got " + JsonQuote(json));
    }
    // The list form names the key and the value of an entry; the object form needs neither.
    const bool listForm = json.is_array();
    const std::string keyStep = listForm ? ".key" : "";
    const std::string valueStep = listForm ? ".value" : "";
    for (const Entry& entry : entries) {
      // A first pass with null output checks all entries before Clear, so malformed JSON leaves
      // the old dictionary intact. Reads therefore repeat: a value inside two nested dictionaries
      // is read three times, and a resolver must tolerate that.
      const bool checked = At(entry.place, [&] {
        return At(keyStep, [&] { return Read(type.key(), entry.key, nullptr); }) &&
               At(valueStep, [&] { return Read(type.value(), *entry.value, nullptr); });
      });
      if (!checked) return false;
    }
    if (!out) return true;
    type.Clear(out);
    for (const Entry& entry : entries) {
      bool good = true;
      // The key and value are both read inside Insert's callback, and its result tells whether the
      // entry was added.
      const bool added = type.Insert(out, [&](void* key, void* value) {
        good = At(entry.place, [&] {
          return At(keyStep, [&] { return Read(type.key(), entry.key, key); }) &&
                 At(valueStep, [&] { return Read(type.value(), *entry.value, value); });
        });
      });
      // A failed read is tested before `added`, so that its own message is not replaced by the one
      // about a repeated key. Repeats can come from the list form, since a JSON object holds
      // distinct keys, and they surface only after the old contents are cleared.
      if (!good) return false;
      if (!added) return At(entry.place, [&] { return Fail("the key " + JsonQuote(entry.key) + " is repeated"); });
    }
    return true;
  }

  // When storing, the value goes through the field's Write, which supplies the memory to read into
  // and decides the final result. A check bypasses Write, so no setter runs.
  bool ReadField(const FieldTable::Field& field, const nlohmann::json& json, void* out) {
    return At("." + field.name(), [&] {
      if (!out) return Read(field.type(), json, nullptr);
      return field.Write(out, [&](void* value) { return Read(field.type(), json, value); });
    });
  }

  bool ReadRecord(const FieldTable& type, const nlohmann::json& json, void* out) {
    const auto& fields = type.fields();
    // The list form is positional. With fields x, y, z, the list [1, 2] sets x and y and leaves z
    // as it was, while four items are refused before anything is written.
    if (json.is_array()) {
      if (json.size() > fields.size())
        return Fail(type.name() + " has " + std::to_string(fields.size()) + " fields, the list gives " +
                    std::to_string(json.size()));
      for (size_t i = 0; i < json.size(); ++i)
        if (!ReadField(fields[i], json[i], out)) return false;
      return true;
    }
    if (!json.is_object()) return Fail("expected an object of " + type.name() + " fields, got " + JsonQuote(json));
    // Unknown names are rejected before the first write. A bad value is found only when its field
    // is reached, so earlier fields may already be stored by then.
    for (const auto& [name, value] : json.items())
      if (!type.Find(name)) return Fail(type.name() + " has no field '" + name + "'");
    // In the table's order, so that setters run in the order the type declares.
    for (const FieldTable::Field& field : fields) {
      // A field absent from the JSON is skipped and keeps its current value.
      auto it = json.find(field.name());
      if (it != json.end() && !ReadField(field, *it, out)) return false;
    }
    return true;
  }

  std::string& error_;
  FieldJsonResolver* resolver_;
  std::string where_;
  std::string problem_;
};

}  // namespace

// The forms chosen here are ones JsonReader accepts, so a new kind needs a case in both switches.
// `value` must not be null, as the simple kinds dereference it directly.
nlohmann::json FieldValueToJson(const FieldType& type, const void* value) {
  switch (type.kind()) {
    case FieldType::Kind::Boolean:
      return *static_cast<const bool*>(value);
    case FieldType::Kind::Int32:
      return *static_cast<const std::int32_t*>(value);
    case FieldType::Kind::Single:
      // The float is widened to double, so 0.1f prints as 0.10000000149011612, and narrowing it on
      // reading restores the same float.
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
      // JSON object keys must be strings, so other key types use a list of key and value pairs.
      // The list keeps ForEach's order, while the object is sorted by key.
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
        field.Read(value, [&](const void* member) { object[field.name()] = FieldValueToJson(field.type(), member); });
      return object;
    }
    case FieldType::Kind::Reference:
      return ReferenceToJson(static_cast<const ReferenceType&>(type), value);
    case FieldType::Kind::Asset: {
      const auto& asset = static_cast<const AssetReferenceType&>(type);
      if (!asset.Get(value)) return nullptr;
      return asset.NameOf(value);
    }
  }
  return nullptr;
}

bool FieldValueFromJson(const FieldType& type, const nlohmann::json& json, void* out, std::string& error,
                        FieldJsonResolver* resolver, std::string_view where) {
  // The reader lives for this one call and keeps its own copy of `where`. `error` is written only
  // on failure, so the returned bool is what tells success.
  return JsonReader(error, resolver, where).Read(type, json, out);
}

std::string JsonQuote(const nlohmann::json& json) {
  constexpr size_t kLongest = 48;
  // Invalid UTF-8 is replaced instead of throwing, so that quoting a bad value cannot break the
  // error report itself.
  std::string text = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The limit counts bytes and includes the dots: 60 bytes become 45 plus "...", and exactly 48
  // stay whole.
  if (text.size() > kLongest) text = text.substr(0, kLongest - 3) + "...";
  return text;
}

}  // namespace Platform
