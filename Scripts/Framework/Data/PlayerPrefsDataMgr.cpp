/*
 * Stores records as flat key/value entries by walking their field tables, and rebuilds them the
 * same way. Saving recurses between SaveRecord and SaveValue and flushes once at the end; loading
 * recurses between LoadData and LoadValue, passing a default down beside each key. Both directions
 * must derive identical keys and encodings, so a change to one side needs the same change on the
 * other.
 */
#include "Scripts/Framework/Data/PlayerPrefsDataMgr.h"

#include <vector>

#include "Platform/Core/Log.h"
#include "Platform/Prefs/PlayerPrefs.h"

using Platform::FieldType;
using Platform::PlayerPrefs;
using Kind = Platform::FieldType::Kind;

// The constexpr constructor lets this be initialized at compile time, so Instance() can be used
// from other static initializers.
PlayerPrefsDataMgr PlayerPrefsDataMgr::instance;

namespace {

// Adds or takes off the offset with wrap-around, so every int survives the round trip.
std::int32_t Shift(std::int32_t value, std::int32_t by) {
  // Signed overflow is undefined, so the sum is made unsigned: 2147483647 + 10 is stored as
  // -2147483639, and taking 10 off again restores it.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(by));
}

// The class, type and field names are all part of the key, so renaming one of them or changing a
// field's type makes loading miss the old entry and use the default. The extra 3 in the reserve is
// for the underscores.
std::string FieldKey(const std::string& keyName, const Platform::FieldTable& type,
                     const Platform::FieldTable::Field& field) {
  std::string key;
  key.reserve(keyName.size() + type.name().size() + field.type().name().size() + field.name().size() + 3);
  key.append(keyName)
      .append("_")
      .append(type.name())
      .append("_")
      .append(field.type().name())
      .append("_")
      .append(field.name());
  return key;
}

}  // namespace

void PlayerPrefsDataMgr::SaveData(const Platform::FieldTable& type, const void* data, const std::string& keyName) {
  SaveRecord(type, data, keyName);
  // One flush for the whole record: nested records joined it above.
  PlayerPrefs::Save();
}

void PlayerPrefsDataMgr::SaveRecord(const Platform::FieldTable& type, const void* data, const std::string& keyName) {
  for (const Platform::FieldTable::Field& field : type.fields())
    SaveValue(field.type(), field.In(data), FieldKey(keyName, type, field));
}

void PlayerPrefsDataMgr::SaveValue(const FieldType& type, const void* value, const std::string& key) {
  switch (type.kind()) {
    case Kind::Int32:
      PlayerPrefs::SetInt(key, Shift(*static_cast<const std::int32_t*>(value), kIntOffset));
      return;
    case Kind::Single:
      PlayerPrefs::SetFloat(key, *static_cast<const float*>(value));
      return;
    case Kind::String:
      PlayerPrefs::SetString(key, *static_cast<const std::string*>(value));
      return;
    case Kind::Boolean:
      PlayerPrefs::SetInt(key, *static_cast<const bool*>(value) ? 1 : 0);
      return;
    case Kind::List: {
      const auto& list = static_cast<const Platform::ListType&>(type);
      const size_t count = list.Size(value);
      PlayerPrefs::SetInt(key, static_cast<int>(count));
      // Elements of an earlier, longer list are not removed; the count written above keeps the
      // loader from reading past the current end.
      for (size_t i = 0; i < count; ++i)
        list.ReadElement(value, i,
                         [&](const void* element) { SaveValue(list.element(), element, key + std::to_string(i)); });
      return;
    }
    case Kind::Dictionary: {
      const auto& dictionary = static_cast<const Platform::DictionaryType&>(type);
      PlayerPrefs::SetInt(key, static_cast<int>(dictionary.Size(value)));
      // Numbers the entries in iteration order. Key i and value i belong together only through
      // this number.
      size_t i = 0;
      dictionary.ForEach(value, [&](const void* entryKey, const void* entryValue) {
        SaveValue(dictionary.key(), entryKey, key + "_key_" + std::to_string(i));
        SaveValue(dictionary.value(), entryValue, key + "_value_" + std::to_string(i));
        ++i;
      });
      return;
    }
    case Kind::Enum:
      // Stored by name, so reordering the enumerators keeps saved data readable, but renaming one
      // does not.
      PlayerPrefs::SetString(key, static_cast<const Platform::EnumType&>(type).NameOf(value));
      return;
    case Kind::Record:
      SaveRecord(static_cast<const Platform::FieldTable&>(type), value, key);
      return;
    case Kind::Reference:
    case Kind::Asset:
      Platform::Log::Error("PlayerPrefsDataMgr: " + key + " points at a scene object or an asset; it is not stored.");
      return;
  }
}

// What the record held before is not used as a default. The default pointers handed to LoadValue
// point into the fresh record, which therefore has to live until the loop ends.
void PlayerPrefsDataMgr::LoadData(void* record, const Platform::FieldTable& type, const std::string& keyName) {
  // Absent entries take the values of a freshly constructed record.
  const Platform::RecordPtr fresh = type.New();
  for (const Platform::FieldTable::Field& field : type.fields())
    LoadValue(field.type(), FieldKey(keyName, type, field), field.In(static_cast<const void*>(fresh.get())),
              field.In(record));
}

// An absent count yields defaultCount, so a list that was never saved loads its default elements.
// The bound matters because the result sizes a Reserve and a loop: -3 becomes 0 and 12000 becomes
// 10000.
size_t PlayerPrefsDataMgr::LoadCount(const std::string& key, size_t defaultCount) {
  const int count = PlayerPrefs::GetInt(key, static_cast<int>(defaultCount));
  if (count < 0) {
    Platform::Log::Error("PlayerPrefsDataMgr: the count " + std::to_string(count) + " at " + key +
                         " is negative; no elements are loaded.");
    return 0;
  }
  if (count > kMaxElements) {
    Platform::Log::Error("PlayerPrefsDataMgr: the count " + std::to_string(count) + " at " + key + " is beyond " +
                         std::to_string(kMaxElements) + "; only that many are loaded.");
    return kMaxElements;
  }
  return static_cast<size_t>(count);
}

void PlayerPrefsDataMgr::LoadValue(const FieldType& type, const std::string& key, const void* defaultValue, void* out) {
  switch (type.kind()) {
    case Kind::Int32: {
      // The fallback is shifted before the lookup because the result is shifted back either way: a
      // default of 5 goes in as 15 and comes out as 5.
      const std::int32_t fallback = defaultValue ? *static_cast<const std::int32_t*>(defaultValue) : 0;
      *static_cast<std::int32_t*>(out) = Shift(PlayerPrefs::GetInt(key, Shift(fallback, kIntOffset)), -kIntOffset);
      return;
    }
    case Kind::Single:
      *static_cast<float*>(out) =
          PlayerPrefs::GetFloat(key, defaultValue ? *static_cast<const float*>(defaultValue) : 0.0f);
      return;
    case Kind::String:
      *static_cast<std::string*>(out) =
          PlayerPrefs::GetString(key, defaultValue ? *static_cast<const std::string*>(defaultValue) : std::string());
      return;
    case Kind::Boolean: {
      // Only a stored 1 reads as true; other numbers give false.
      const bool fallback = defaultValue && *static_cast<const bool*>(defaultValue);
      *static_cast<bool*>(out) = PlayerPrefs::GetInt(key, fallback ? 1 : 0) == 1;
      return;
    }
    case Kind::List: {
      const auto& list = static_cast<const Platform::ListType&>(type);
      const size_t defaultCount = defaultValue ? list.Size(defaultValue) : 0;
      const size_t count = LoadCount(key, defaultCount);
      list.Clear(out);
      list.Reserve(out, count);
      for (size_t i = 0; i < count; ++i) {
        const std::string elementKey = key + std::to_string(i);
        // Defaults are matched by index. With defaults {7, 8} and a stored count of 3, missing
        // elements 0 and 1 become 7 and 8, and a missing element 2 becomes 0.
        if (i < defaultCount) {
          list.ReadElement(defaultValue, i, [&](const void* defaultElement) {
            list.AppendElement(out,
                               [&](void* element) { LoadValue(list.element(), elementKey, defaultElement, element); });
          });
        } else {
          list.AppendElement(out, [&](void* element) { LoadValue(list.element(), elementKey, nullptr, element); });
        }
      }
      return;
    }
    case Kind::Dictionary: {
      const auto& dictionary = static_cast<const Platform::DictionaryType&>(type);
      // Collected first so that entry i can be given default i; this needs the addresses from
      // ForEach to stay valid while the default dictionary is unchanged.
      std::vector<std::pair<const void*, const void*>> defaults;
      if (defaultValue)
        dictionary.ForEach(defaultValue, [&](const void* k, const void* v) { defaults.emplace_back(k, v); });
      const size_t count = LoadCount(key, defaults.size());
      dictionary.Clear(out);
      size_t repeated = 0;
      for (size_t i = 0; i < count; ++i) {
        const std::string index = std::to_string(i);
        const bool hasDefault = i < defaults.size();
        // Key and value are loaded inside the callback, and Insert then reports whether the key
        // was new. Stored keys a, b, a leave two entries and count one repeat.
        const bool added = dictionary.Insert(out, [&](void* entryKey, void* entryValue) {
          LoadValue(dictionary.key(), key + "_key_" + index, hasDefault ? defaults[i].first : nullptr, entryKey);
          LoadValue(dictionary.value(), key + "_value_" + index, hasDefault ? defaults[i].second : nullptr, entryValue);
        });
        if (!added) ++repeated;
      }
      if (repeated > 0)
        Platform::Log::Error("PlayerPrefsDataMgr: " + std::to_string(repeated) + " keys of " + key +
                             " repeat an earlier key; the first entry of each is kept.");
      return;
    }
    case Kind::Enum: {
      const auto& enumeration = static_cast<const Platform::EnumType&>(type);
      const std::string fallback = defaultValue ? enumeration.NameOf(defaultValue) : std::string();
      const std::string text = PlayerPrefs::GetString(key, fallback);
      // The result of Parse is not checked, so the reset comes first: if Parse leaves the output
      // alone, the field does not keep its previous value.
      type.Reset(out);
      enumeration.Parse(text, out);
      return;
    }
    case Kind::Record: {
      // A nested record starts from its own constructor, whatever the outer default holds.
      type.Reset(out);
      LoadData(out, static_cast<const Platform::FieldTable&>(type), key);
      return;
    }
    case Kind::Reference:
    case Kind::Asset:
      // Saving stores nothing for these kinds, so there is no entry to look up.
      type.Reset(out);
      return;
  }
}

void PlayerPrefsDataMgr::DeleteAllData() {
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
}
