#pragma once
// The one reflection facility of the project: a record type lists its fields once (name, type,
// pointer to member) and code that knows no record type walks them. The record store keys its
// entries with it, and templates describe component fields with it.
//
// Start reading at FieldTable and RecordFields; TypeOf<V>() gives the FieldType of any
// supported C++ type:
//   bool "Boolean", int32_t "Int32", float "Single", std::string "String",
//   a registered enumeration (EnumField<E> specialised) under its own name,
//   std::vector<E> "List`1", std::map<K, V> "Dictionary`2",
//   a record (a class with `static const Platform::FieldTable& Fields()`) under its class name,
//   Vector2 and Vector3 as records of their floats,
//   WeakRef<T> or T* (T an Object: a scene object or component) "Reference" kinds, named after T,
//   std::shared_ptr<T> (T an Object: an asset) an "Asset" kind, named after T,
//   and any type given a FieldTypeOf<V> specialisation (a struct of another layer, say).
// A field is a data member or a getter and setter pair; components list their fields the same
// way records do, with the fields of a base table in front (RecordFields::Base).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Platform/Core/Object.h"
#include "Platform/Core/TypeName.h"
#include "Platform/Core/Vector3.h"
#include "Platform/Core/WeakRef.h"

namespace Platform {

class FieldTable;

// A non-owning reference to a callable, for visitors that run within the call.
template <class Signature>
class FieldVisitor;

template <class R, class... Args>
class FieldVisitor<R(Args...)> {
 public:
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, FieldVisitor>)
      FieldVisitor(F&& callable)  // NOLINT: implicit on purpose, like a function parameter
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
        call_([](void* object, Args... args) -> R {
          return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<Args>(args)...);
        }) {}
  R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

 private:
  void* object_;
  R (*call_)(void*, Args...);
};

// What a value of one C++ type is and how to reach it without knowing the type. The void
// pointers below always point at a value of the described type.
class FieldType {
 public:
  enum class Kind { Boolean, Int32, Single, String, Enum, List, Dictionary, Record, Reference, Asset };

  FieldType(const FieldType&) = delete;
  FieldType& operator=(const FieldType&) = delete;
  virtual ~FieldType() = default;

  Kind kind() const { return kind_; }
  // The type name used in store keys ("Int32", "List`1", "E_FruitId", a class name).
  const std::string& name() const { return name_; }

  // Sets the value to a freshly constructed one (false, 0, "", empty, a new record, null).
  virtual void Reset(void* value) const = 0;
  // Makes `to` equal to `from`; references and assets then point at the same objects.
  virtual void Copy(void* to, const void* from) const = 0;

 protected:
  FieldType(Kind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
  // Only while a table is being built.
  FieldType(FieldType&&) = default;

 private:
  Kind kind_;
  std::string name_;
};

class EnumType : public FieldType {
 public:
  // The enumerator's name; a value outside the enumeration gives whatever the registration says.
  virtual std::string NameOf(const void* value) const = 0;
  // Parses a name or a number of the enumeration; false (value untouched) when it is neither.
  // A null `value` only checks the text.
  virtual bool Parse(std::string_view text, void* value) const = 0;

 protected:
  using FieldType::FieldType;
};

class ListType : public FieldType {
 public:
  virtual const FieldType& element() const = 0;
  virtual size_t Size(const void* list) const = 0;
  virtual void Clear(void* list) const = 0;
  virtual void Reserve(void* list, size_t count) const = 0;
  // Shows element `index` (< Size) to `visit`; for std::vector<bool> a copy of it.
  virtual void ReadElement(const void* list, size_t index, FieldVisitor<void(const void*)> visit) const = 0;
  // Appends a freshly constructed element after `fill` has written it.
  virtual void AppendElement(void* list, FieldVisitor<void(void*)> fill) const = 0;

 protected:
  ListType() : FieldType(Kind::List, "List`1") {}
};

class DictionaryType : public FieldType {
 public:
  virtual const FieldType& key() const = 0;
  virtual const FieldType& value() const = 0;
  virtual size_t Size(const void* dictionary) const = 0;
  virtual void Clear(void* dictionary) const = 0;
  // Shows every entry to `visit`, in key order.
  virtual void ForEach(const void* dictionary, FieldVisitor<void(const void* key, const void* value)> visit) const = 0;
  // Adds the entry that `fill` writes into a fresh key and value; false, and nothing added,
  // when the dictionary already has that key.
  virtual bool Insert(void* dictionary, FieldVisitor<void(void* key, void* value)> fill) const = 0;

 protected:
  DictionaryType() : FieldType(Kind::Dictionary, "Dictionary`2") {}
};

// A reference to a scene object or a component (WeakRef<T> or T*). name() is the referenced
// type's ("GameObject", "Button").
class ReferenceType : public FieldType {
 public:
  // The object referred to; null when there is none or it was destroyed.
  virtual Object* Get(const void* value) const = 0;
  // Points the value at `target` (null clears it); false, value untouched, when `target` is not
  // of the referenced type.
  virtual bool Set(void* value, Object* target) const = 0;
  virtual bool Accepts(const Object* target) const = 0;
  // Whether an object of the C++ type that `throwPointer` throws a (null) pointer to could be
  // referred to. Lets a check with no object at hand (the bundler) match a component type
  // against the field: the handler for T* catches a pointer to T or to any class derived from it.
  virtual bool AcceptsType(void (*throwPointer)()) const = 0;

 protected:
  explicit ReferenceType(std::string targetName) : FieldType(Kind::Reference, std::move(targetName)) {}
};

// A shared asset (std::shared_ptr<T>): a sprite, a clip. name() is the asset type's ("Sprite").
class AssetReferenceType : public FieldType {
 public:
  virtual std::shared_ptr<Object> Get(const void* value) const = 0;
  // False, value untouched, when `asset` is not of the type; null clears it.
  virtual bool Set(void* value, std::shared_ptr<Object> asset) const = 0;
  virtual std::type_index assetType() const = 0;
  // The asset's own name, empty for none.
  virtual std::string NameOf(const void* value) const = 0;

 protected:
  explicit AssetReferenceType(std::string assetName) : FieldType(Kind::Asset, std::move(assetName)) {}
};

// Owns a record made by FieldTable::New.
using RecordPtr = std::unique_ptr<void, void (*)(void*)>;

// A record type: its class name and its fields in declaration order.
class FieldTable : public FieldType {
 public:
  class Field {
   public:
    const std::string& name() const { return name_; }
    const FieldType& type() const { return typeOf_(); }
    // The member in `record`; null for a field reached through a getter and setter.
    void* In(void* record) const { return access_->Address(record); }
    const void* In(const void* record) const { return access_->Address(const_cast<void*>(record)); }
    // Shows the value to `visit`: the member itself, or the getter's result.
    void Read(const void* record, FieldVisitor<void(const void*)> visit) const { access_->Read(record, visit); }
    // Lets `fill` change the value: a member in place; through accessors a copy of the current
    // value, handed to the setter when `fill` returns true. Returns what `fill` returned.
    bool Write(void* record, FieldVisitor<bool(void*)> fill) const { return access_->Write(record, fill); }

   private:
    template <class T>
    friend class RecordFields;
    struct Access {
      virtual ~Access() = default;
      virtual void* Address(void* record) const = 0;
      virtual void Read(const void* record, FieldVisitor<void(const void*)> visit) const {
        visit(Address(const_cast<void*>(record)));
      }
      virtual bool Write(void* record, FieldVisitor<bool(void*)> fill) const { return fill(Address(record)); }
    };
    Field(std::string name, const FieldType& (*typeOf)(), std::unique_ptr<const Access> access)
        : name_(std::move(name)), typeOf_(typeOf), access_(std::move(access)) {}

    std::string name_;
    // Resolved on use, so a record may hold lists of its own type.
    const FieldType& (*typeOf_)();
    std::unique_ptr<const Access> access_;
  };

  const std::vector<Field>& fields() const { return fields_; }
  const Field* Find(std::string_view name) const {
    for (const Field& field : fields_)
      if (field.name() == name) return &field;
    return nullptr;
  }
  // A freshly constructed record of this type.
  virtual RecordPtr New() const = 0;

 protected:
  explicit FieldTable(std::string className) : FieldType(Kind::Record, std::move(className)) {}
  FieldTable(FieldTable&&) = default;
  std::vector<Field> fields_;
};

// Registers an enumeration for the field table: specialise it next to the enumeration with
//   static constexpr const char* typeName = "E_Name";
//   static std::string Name(E value);
//   static std::optional<E> Parse(std::string_view text);   // a name or a number
template <class E>
struct EnumField {};

// Names of an enumeration whose values are 0, 1, 2, ... in order, for EnumField specialisations:
//   static constexpr Platform::SequentialEnumNames<E, 3> kNames{{"Dynamic", "Kinematic", "Static"}};
//   static std::string Name(E value) { return kNames.Name(value); }   // and Parse likewise
template <class E, size_t N>
struct SequentialEnumNames {
  const char* names[N];

  // A value outside the names is written as its number.
  std::string Name(E value) const {
    const auto index = static_cast<size_t>(value);
    return index < N ? names[index] : std::to_string(static_cast<long long>(value));
  }
  // A name or a number of the enumeration.
  std::optional<E> Parse(std::string_view text) const {
    for (size_t i = 0; i < N; ++i)
      if (text == names[i] || text == std::to_string(i)) return static_cast<E>(i);
    return std::nullopt;
  }
};

// Registers an enumeration whose values are 0, 1, 2, ... under `TypeName` by its names; at
// global scope, in the file whose tables use it:
//   FRUITSTACK_SEQUENTIAL_ENUM_FIELD(Platform::Image::Type, "Image.Type", "Simple", "Sliced", "Filled");
#define FRUITSTACK_SEQUENTIAL_ENUM_FIELD(Enum, TypeName, ...)                                                    \
  template <>                                                                                                    \
  struct Platform::EnumField<Enum> {                                                                             \
    static constexpr const char* typeName = TypeName;                                                            \
    static constexpr Platform::SequentialEnumNames<Enum, std::initializer_list<const char*>{__VA_ARGS__}.size()> \
        kNames{{__VA_ARGS__}};                                                                                   \
    static std::string Name(Enum value) { return kNames.Name(value); }                                           \
    static std::optional<Enum> Parse(std::string_view text) { return kNames.Parse(text); }                       \
  }

template <class V>
const FieldType& TypeOf();

// The field table of record T; build it once, in T::Fields():
//   static const Platform::RecordFields<T> table =
//       Platform::RecordFields<T>().Add("a", &T::a).Add("b", &T::b);
// A component lists its fields the same way, members or getter and setter pairs, after those of
// its base class's table:
//   Platform::RecordFields<Image>().Base<Graphic>(Graphic::Fields())
//       .Add("type", &Image::type).Add("sprite", &Image::sprite, &Image::SetSprite);
// Types that cannot be copied (components) have no New (it gives null) and Reset does nothing.
template <class T>
class RecordFields final : public FieldTable {
 public:
  RecordFields() : FieldTable(TypeName<T>()) {}
  RecordFields(RecordFields&&) = default;

  // clang-format 14 reads a requires-clause before a declaration as an expression ("RecordFields
  // && Add"): these overloads keep their hand layout.
  // clang-format off
  // A data member of T or of a base class of T.
  template <class M, class C>
  requires(!std::is_function_v<M> && std::is_base_of_v<C, T>) RecordFields& Add(std::string name, M C::*member) & {
    fields_.push_back(Field(std::move(name), &TypeOf<M>, std::make_unique<const MemberAccess<M, C>>(member)));
    return *this;
  }
  template <class M, class C>
  requires(!std::is_function_v<M> && std::is_base_of_v<C, T>) RecordFields&& Add(std::string name,
                                                                                M C::*member) && {
    return std::move(Add(std::move(name), member));
  }

  // A value read with `get` and written with `set`: member functions (a const getter returning
  // the value, a setter taking it) or functions of the record, such as captureless lambdas
  //   [](const Slider& s) { return s.minValue(); }, [](Slider& s, float v) { s.SetRange(v, s.maxValue()); }
  template <class Get, class Set>
  requires std::is_invocable_v<Get, const T&> && std::is_copy_constructible_v<Get> &&
           std::is_copy_constructible_v<Set>
  RecordFields& Add(std::string name, Get get, Set set) & {
    using V = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
    static_assert(std::is_invocable_v<Set, T&, V&&>, "the setter must take the getter's type");
    fields_.push_back(Field(std::move(name), &TypeOf<V>, std::make_unique<const AccessorAccess<V, Get, Set>>(get, set)));
    return *this;
  }
  template <class Get, class Set>
  requires std::is_invocable_v<Get, const T&> && std::is_copy_constructible_v<Get> &&
           std::is_copy_constructible_v<Set>
  RecordFields&& Add(std::string name, Get get, Set set) && {
    return std::move(Add(std::move(name), get, set));
  }

  // Every field of `base`, the table of B (a base class of T), ahead of the ones added next.
  // `base` must outlive this table (tables are function statics).
  template <class B>
  requires std::is_base_of_v<B, T> RecordFields& Base(const FieldTable& base) & {
    for (const Field& field : base.fields())
      fields_.push_back(Field(field.name_, field.typeOf_, std::make_unique<const BaseAccess<B>>(*field.access_)));
    return *this;
  }
  template <class B>
  requires std::is_base_of_v<B, T> RecordFields&& Base(const FieldTable& base) && {
    return std::move(Base<B>(base));
  }

  // clang-format on

  void Reset(void* value) const override {
    if constexpr (std::is_copy_assignable_v<T> && std::is_default_constructible_v<T>) *static_cast<T*>(value) = T();
  }
  void Copy(void* to, const void* from) const override {
    if constexpr (std::is_copy_assignable_v<T>) {
      *static_cast<T*>(to) = *static_cast<const T*>(from);
    } else {
      for (const Field& field : fields_)
        field.Read(from, [&](const void* source) {
          field.Write(to, [&](void* target) {
            field.type().Copy(target, source);
            return true;
          });
        });
    }
  }
  RecordPtr New() const override {
    if constexpr (std::is_copy_assignable_v<T> && std::is_default_constructible_v<T>)
      return RecordPtr(new T(), [](void* record) { delete static_cast<T*>(record); });
    else
      return RecordPtr(nullptr, [](void*) {});
  }

 private:
  template <class M, class C>
  struct MemberAccess final : Field::Access {
    explicit MemberAccess(M C::*m) : member(m) {}
    void* Address(void* record) const override { return &(static_cast<T*>(record)->*member); }
    M C::*member;
  };

  template <class V, class Get, class Set>
  struct AccessorAccess final : Field::Access {
    AccessorAccess(Get g, Set s) : get(g), set(s) {}
    void* Address(void*) const override { return nullptr; }
    void Read(const void* record, FieldVisitor<void(const void*)> visit) const override {
      const V value = std::invoke(get, *static_cast<const T*>(record));
      visit(&value);
    }
    bool Write(void* record, FieldVisitor<bool(void*)> fill) const override {
      T& target = *static_cast<T*>(record);
      V value = std::invoke(get, std::as_const(target));
      if (!fill(&value)) return false;
      std::invoke(set, target, std::move(value));
      return true;
    }
    Get get;
    Set set;
  };

  // A field of a base class's table, reached through the base part of T.
  template <class B>
  struct BaseAccess final : Field::Access {
    explicit BaseAccess(const Field::Access& a) : base(a) {}
    static void* Up(void* record) { return static_cast<B*>(static_cast<T*>(record)); }
    static const void* Up(const void* record) { return static_cast<const B*>(static_cast<const T*>(record)); }
    void* Address(void* record) const override { return base.Address(Up(record)); }
    void Read(const void* record, FieldVisitor<void(const void*)> visit) const override {
      base.Read(Up(record), visit);
    }
    bool Write(void* record, FieldVisitor<bool(void*)> fill) const override { return base.Write(Up(record), fill); }
    const Field::Access& base;
  };
};

// Gives TypeOf a type it does not know by itself (a struct of another layer). Specialise with
//   static const Platform::FieldType& Type();
// visible wherever a table with a field of that type is built.
template <class V>
struct FieldTypeOf {};

namespace field_detail {

template <class V>
class BasicType final : public FieldType {
 public:
  BasicType(Kind kind, const char* name) : FieldType(kind, name) {}
  void Reset(void* value) const override { *static_cast<V*>(value) = V(); }
  void Copy(void* to, const void* from) const override { *static_cast<V*>(to) = *static_cast<const V*>(from); }
};

template <class E>
class EnumTypeOf final : public EnumType {
 public:
  EnumTypeOf() : EnumType(Kind::Enum, EnumField<E>::typeName) {}
  void Reset(void* value) const override { *static_cast<E*>(value) = E(); }
  void Copy(void* to, const void* from) const override { *static_cast<E*>(to) = *static_cast<const E*>(from); }
  std::string NameOf(const void* value) const override { return EnumField<E>::Name(*static_cast<const E*>(value)); }
  bool Parse(std::string_view text, void* value) const override {
    const std::optional<E> parsed = EnumField<E>::Parse(text);
    if (!parsed) return false;
    if (value) *static_cast<E*>(value) = *parsed;
    return true;
  }
};

template <class E>
class ListTypeOf final : public ListType {
 public:
  using List = std::vector<E>;
  const FieldType& element() const override { return TypeOf<E>(); }
  void Reset(void* value) const override { static_cast<List*>(value)->clear(); }
  void Copy(void* to, const void* from) const override { *static_cast<List*>(to) = *static_cast<const List*>(from); }
  size_t Size(const void* list) const override { return static_cast<const List*>(list)->size(); }
  void Clear(void* list) const override { static_cast<List*>(list)->clear(); }
  void Reserve(void* list, size_t count) const override { static_cast<List*>(list)->reserve(count); }
  void ReadElement(const void* list, size_t index, FieldVisitor<void(const void*)> visit) const override {
    if constexpr (std::is_same_v<E, bool>) {
      const bool copy = (*static_cast<const List*>(list))[index];
      visit(&copy);
    } else {
      visit(&(*static_cast<const List*>(list))[index]);
    }
  }
  void AppendElement(void* list, FieldVisitor<void(void*)> fill) const override {
    if constexpr (std::is_same_v<E, bool>) {
      bool element = false;
      fill(&element);
      static_cast<List*>(list)->push_back(element);
    } else {
      E& element = static_cast<List*>(list)->emplace_back();
      fill(&element);
    }
  }
};

template <class K, class V>
class DictionaryTypeOf final : public DictionaryType {
 public:
  using Map = std::map<K, V>;
  const FieldType& key() const override { return TypeOf<K>(); }
  const FieldType& value() const override { return TypeOf<V>(); }
  void Reset(void* value) const override { static_cast<Map*>(value)->clear(); }
  void Copy(void* to, const void* from) const override { *static_cast<Map*>(to) = *static_cast<const Map*>(from); }
  size_t Size(const void* dictionary) const override { return static_cast<const Map*>(dictionary)->size(); }
  void Clear(void* dictionary) const override { static_cast<Map*>(dictionary)->clear(); }
  void ForEach(const void* dictionary, FieldVisitor<void(const void*, const void*)> visit) const override {
    for (const auto& [key, value] : *static_cast<const Map*>(dictionary)) visit(&key, &value);
  }
  bool Insert(void* dictionary, FieldVisitor<void(void*, void*)> fill) const override {
    K key{};
    V value{};
    fill(&key, &value);
    return static_cast<Map*>(dictionary)->try_emplace(std::move(key), std::move(value)).second;
  }
};

// Holder is WeakRef<T> or T*.
template <class T, class Holder>
class ReferenceTypeOf final : public ReferenceType {
 public:
  ReferenceTypeOf() : ReferenceType(TypeName<T>()) {}
  void Reset(void* value) const override { *static_cast<Holder*>(value) = Holder(); }
  void Copy(void* to, const void* from) const override {
    *static_cast<Holder*>(to) = *static_cast<const Holder*>(from);
  }
  Object* Get(const void* value) const override {
    const Holder& holder = *static_cast<const Holder*>(value);
    if constexpr (std::is_pointer_v<Holder>)
      return holder;
    else
      return holder.Get();
  }
  bool Set(void* value, Object* target) const override {
    if (!target) {
      Reset(value);
      return true;
    }
    T* typed = dynamic_cast<T*>(target);
    if (!typed) return false;
    *static_cast<Holder*>(value) = Holder(typed);
    return true;
  }
  bool Accepts(const Object* target) const override { return dynamic_cast<const T*>(target) != nullptr; }
  bool AcceptsType(void (*throwPointer)()) const override {
    try {
      throwPointer();
    } catch (T*) {
      return true;
    } catch (...) {
    }
    return false;
  }
};

template <class T>
class AssetTypeOf final : public AssetReferenceType {
 public:
  using Pointer = std::shared_ptr<T>;
  AssetTypeOf() : AssetReferenceType(TypeName<T>()) {}
  void Reset(void* value) const override { static_cast<Pointer*>(value)->reset(); }
  void Copy(void* to, const void* from) const override {
    *static_cast<Pointer*>(to) = *static_cast<const Pointer*>(from);
  }
  std::shared_ptr<Object> Get(const void* value) const override { return *static_cast<const Pointer*>(value); }
  bool Set(void* value, std::shared_ptr<Object> asset) const override {
    Pointer typed = std::dynamic_pointer_cast<T>(asset);
    if (asset && !typed) return false;
    *static_cast<Pointer*>(value) = std::move(typed);
    return true;
  }
  std::type_index assetType() const override { return typeid(T); }
  std::string NameOf(const void* value) const override {
    const Pointer& asset = *static_cast<const Pointer*>(value);
    if constexpr (requires(const T& t) { std::string(t.name()); })
      return asset ? std::string(asset->name()) : std::string();
    else
      return {};
  }
};

template <class V>
struct IsWeakRef : std::false_type {};
template <class T>
struct IsWeakRef<WeakRef<T>> : std::true_type {
  using Target = T;
};
template <class V>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using Target = T;
};

template <class V>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};
template <class V>
struct IsMap : std::false_type {};
template <class K, class V>
struct IsMap<std::map<K, V>> : std::true_type {};

template <class V>
inline constexpr bool kUnsupported = false;

}  // namespace field_detail

template <class E>
concept RegisteredEnum = std::is_enum_v<E> && requires {
  EnumField<E>::typeName;
};

template <class R>
concept FieldRecord = requires {
  { R::Fields() } -> std::convertible_to<const FieldTable&>;
};

template <class V>
concept WeakRefField =
    field_detail::IsWeakRef<V>::value && std::is_base_of_v<Object, typename field_detail::IsWeakRef<V>::Target>;
template <class V>
concept PointerField = std::is_pointer_v<V> && std::is_base_of_v<Object, std::remove_pointer_t<V>>;
template <class V>
concept AssetField =
    field_detail::IsSharedPtr<V>::value && std::is_base_of_v<Object, typename field_detail::IsSharedPtr<V>::Target>;

template <class V>
concept CustomFieldType = requires {
  { FieldTypeOf<V>::Type() } -> std::convertible_to<const FieldType&>;
};

template <class V>
const FieldType& TypeOf() {
  using namespace field_detail;
  if constexpr (CustomFieldType<V>) {
    return FieldTypeOf<V>::Type();
  } else if constexpr (std::is_same_v<V, bool>) {
    static const BasicType<bool> type(FieldType::Kind::Boolean, "Boolean");
    return type;
  } else if constexpr (std::is_same_v<V, std::int32_t>) {
    static const BasicType<std::int32_t> type(FieldType::Kind::Int32, "Int32");
    return type;
  } else if constexpr (std::is_same_v<V, float>) {
    static const BasicType<float> type(FieldType::Kind::Single, "Single");
    return type;
  } else if constexpr (std::is_same_v<V, std::string>) {
    static const BasicType<std::string> type(FieldType::Kind::String, "String");
    return type;
  } else if constexpr (RegisteredEnum<V>) {
    static const EnumTypeOf<V> type;
    return type;
  } else if constexpr (IsVector<V>::value) {
    static const ListTypeOf<typename V::value_type> type;
    return type;
  } else if constexpr (IsMap<V>::value) {
    static const DictionaryTypeOf<typename V::key_type, typename V::mapped_type> type;
    return type;
  } else if constexpr (FieldRecord<V>) {
    return V::Fields();
  } else if constexpr (std::is_same_v<V, Vector2>) {
    static const RecordFields<Vector2> type = RecordFields<Vector2>().Add("x", &Vector2::x).Add("y", &Vector2::y);
    return type;
  } else if constexpr (std::is_same_v<V, Vector3>) {
    static const RecordFields<Vector3> type =
        RecordFields<Vector3>().Add("x", &Vector3::x).Add("y", &Vector3::y).Add("z", &Vector3::z);
    return type;
  } else if constexpr (WeakRefField<V>) {
    static const ReferenceTypeOf<typename IsWeakRef<V>::Target, V> type;
    return type;
  } else if constexpr (PointerField<V>) {
    static const ReferenceTypeOf<std::remove_pointer_t<V>, V> type;
    return type;
  } else if constexpr (AssetField<V>) {
    static const AssetTypeOf<typename IsSharedPtr<V>::Target> type;
    return type;
  } else {
    static_assert(kUnsupported<V>,
                  "not a field type: use bool, int32_t, float, std::string, a registered enumeration, "
                  "std::vector, std::map, a record with a static Fields(), Vector2, Vector3, WeakRef<T>, "
                  "std::shared_ptr<T>, or specialise FieldTypeOf");
  }
}

}  // namespace Platform
