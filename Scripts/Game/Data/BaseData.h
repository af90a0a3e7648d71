#pragma once
#include <string>

#include "Platform/Core/TypeName.h"

// Base of the saved records: T is the record type itself, and its simple name is the store key.
template <class T>
class BaseData {
 public:
  virtual ~BaseData() = default;
  // Called after every load.
  virtual void Init() {}

 protected:
  BaseData() : key(Platform::TypeName<T>()) {}
  // The record's store key; never stored itself.
  std::string key;
};
