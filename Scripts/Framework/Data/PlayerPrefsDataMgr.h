#pragma once
#include <cstdint>
#include <string>

#include "Platform/Core/FieldTable.h"

// Saves a record into the preference store, one entry per field, and loads it back, by walking
// the record's field table. A field's key is
//   keyName + "_" + class name + "_" + type name + "_" + field name
// ("PlayerGeneralData_PlayerGeneralData_Int32_bestscore"). Lists store their count at that key
// and element i at key + i; dictionaries store their count, then key + "_key_" + i and
// key + "_value_" + i; a nested record is a record of its own under its key. Ints are stored
// with kIntOffset added; bools as 1 or 0; registered enumerations by name.
//
// Loading takes each absent entry from a freshly constructed record, so data saved by an older
// record type loads into a newer one. SaveData writes the whole record, nested records included,
// with one flush: the store holds either the previous record or the new one.
class PlayerPrefsDataMgr {
 public:
  // Added to every stored int (not to counts or bools) and taken off when loading.
  static constexpr std::int32_t kIntOffset = 10;
  // A stored list or dictionary count above this is damaged data: only this many load.
  static constexpr std::int32_t kMaxElements = 10000;

  static PlayerPrefsDataMgr* Instance() { return &instance; }

  template <Platform::FieldRecord T>
  void SaveData(const T& data, const std::string& keyName) {
    SaveData(T::Fields(), &data, keyName);
  }
  template <Platform::FieldRecord T>
  T LoadData(const std::string& keyName) {
    T record;
    LoadData(&record, T::Fields(), keyName);
    return record;
  }
  template <Platform::FieldRecord T>
  void LoadData(T& record, const std::string& keyName) {
    LoadData(&record, T::Fields(), keyName);
  }

  // The same for a record known only by its field table.
  void SaveData(const Platform::FieldTable& type, const void* data, const std::string& keyName);
  void LoadData(void* record, const Platform::FieldTable& type, const std::string& keyName);

  // Deletes every key of the store and flushes.
  void DeleteAllData();

 private:
  constexpr PlayerPrefsDataMgr() = default;
  static PlayerPrefsDataMgr instance;

  // Writes the record's entries into the store's memory copy; the flush is the caller's.
  void SaveRecord(const Platform::FieldTable& type, const void* data, const std::string& keyName);
  void SaveValue(const Platform::FieldType& type, const void* value, const std::string& key);
  // Writes into `out` the value stored at `key`, or `defaultValue` (null when there is none).
  void LoadValue(const Platform::FieldType& type, const std::string& key, const void* defaultValue, void* out);
  // A stored count, bounded to 0..kMaxElements.
  size_t LoadCount(const std::string& key, size_t defaultCount);
};
