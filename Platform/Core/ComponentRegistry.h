#pragma once
#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/Core/TypeName.h"

namespace Platform {

// The component types templates can name: a type's name ("Image") -> how to add one to an object
// and the field table its values are read and copied through. A type's table lives with its class
// (`static const FieldTable& Fields()`); each folder registers its types in one start-up function
// (RegisterUIComponents, RegisterFrameworkComponents, ...) that RegisterPlatformComponents, the
// program, the bundler and the tests call; registering again replaces the entry.
//   ComponentRegistry::Register<Image>();     // Image::Fields(), named "Image"
//   ComponentRegistry::Register<Wall>();      // a type with no Fields() of its own sets none
// A type derived from Transform is a transform type: it can only be the first component of an
// object, which is created with it. Main thread only.
class ComponentRegistry {
 public:
  struct Entry {
    std::string name;
    std::type_index type = typeid(Component);
    const FieldTable* fields = nullptr;
    // Adds a new component of the type to an object; null for transform types.
    Component* (*add)(GameObject& object) = nullptr;
    // A new transform of the type, for the object about to be made; null for other types.
    std::unique_ptr<Transform> (*makeTransform)() = nullptr;
    // Throws a null pointer of the type, so that a reference field can tell whether it may
    // point at one (ReferenceType::AcceptsType) without an object at hand.
    void (*throwPointer)() = nullptr;
    // The component as the record its field table describes (a component of this type); the
    // Component part need not be at the start of the object.
    void* (*record)(Component* component) = nullptr;

    bool isTransform() const { return makeTransform != nullptr; }
    void* Record(Component* component) const { return record(component); }
    const void* Record(const Component* component) const { return record(const_cast<Component*>(component)); }
  };

  // `fields` must be T's own table (RecordFields<T>), not a base class's.
  template <class T>
  static void Register(std::string name, const FieldTable& fields) {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                  "a registered type is a component that can be made without arguments");
    assert(fields.name() == TypeName<T>() && "a type derived from one with a table declares its own Fields()");
    Entry entry;
    entry.name = std::move(name);
    entry.type = typeid(T);
    entry.fields = &fields;
    if constexpr (std::is_base_of_v<Transform, T>)
      entry.makeTransform = []() -> std::unique_ptr<Transform> { return std::make_unique<T>(); };
    else
      entry.add = [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
    entry.throwPointer = [] { throw static_cast<T*>(nullptr); };
    entry.record = [](Component* component) -> void* { return static_cast<T*>(component); };
    Add(std::move(entry));
  }
  template <class T>
  static void Register(std::string name) {
    if constexpr (FieldRecord<T>) {
      Register<T>(std::move(name), T::Fields());
    } else {
      static const RecordFields<T> none;
      Register<T>(std::move(name), none);
    }
  }
  template <class T>
  static void Register() {
    Register<T>(TypeName<T>());
  }

  // The entry of that name, or null.
  static const Entry* Find(std::string_view name);
  // The entry of exactly that C++ type, or null.
  static const Entry* Find(std::type_index type);
  // The entry of a live component's own type; null when that type was never registered.
  static const Entry* Of(const Component& component);
  // Registered names, sorted.
  static std::vector<std::string> Names();
  // Forgets every type (tests).
  static void Clear();

 private:
  static void Add(Entry entry);
};

}  // namespace Platform
