#pragma once
#include <string>

#include "Platform/Core/TypeName.h"
#include "Scripts/Framework/Data/PlayerPrefsDataMgr.h"

// Base of the saved records: T is the record type itself (with a field table), and its simple
// name is the store key.
template <class T>
class BaseData {
 public:
  virtual ~BaseData() = default;
  // Called after every load.
  virtual void Init() {}

  // Stores the whole record in one atomic write and makes it durable.
  void Save() const { PlayerPrefsDataMgr::Instance()->SaveData(static_cast<const T&>(*this), key); }
  // Replaces every field with its stored value (or its default), then calls Init().
  void Load() {
    PlayerPrefsDataMgr::Instance()->LoadData(static_cast<T&>(*this), key);
    Init();
  }

 protected:
  BaseData() : key(Platform::TypeName<T>()) {}
  // The record's store key; never stored itself.
  std::string key;
};
