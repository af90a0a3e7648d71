#pragma once
#include <string>
#include <typeindex>
#include <typeinfo>

#include "Platform/Core/Asset.h"
#include "Platform/Core/TypeName.h"

namespace Platform {

// An asset type named at run time: the C++ type and its unqualified name ("TextAsset").
// Loads that take a type rather than a template argument take one of these.
struct AssetType {
  std::type_index index = typeid(Asset);
  std::string name = "Asset";

  template <class T>
  static AssetType Of() {
    return AssetType{typeid(T), TypeName<T>()};
  }
  // Any asset: read by name alone.
  static AssetType Any() { return AssetType{}; }
  bool IsAny() const { return index == typeid(Asset); }

  bool operator==(const AssetType& other) const { return index == other.index; }
};

}  // namespace Platform
