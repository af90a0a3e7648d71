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
//   a record (a class with `static const Platform::FieldTable& Fields()`) under its class name.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Core/TypeName.h"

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
  enum class Kind { Boolean, Int32, Single, String, Enum, List, Dictionary, Record };

  FieldType(const FieldType&) = delete;
  FieldType& operator=(const FieldType&) = delete;
  virtual ~FieldType() = default;

  Kind kind() const { return kind_; }
  // The type name used in store keys ("Int32", "List`1", "E_FruitId", a class name).
  const std::string& name() const { return name_; }

  // Sets the value to a freshly constructed one (false, 0, "", empty, a new record).
  virtual void Reset(void* value) const = 0;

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

// Owns a record made by FieldTable::New.
using RecordPtr = std::unique_ptr<void, void (*)(void*)>;

// A record type: its class name and its fields in declaration order.
class FieldTable : public FieldType {
 public:
  class Field {
   public:
    const std::string& name() const { return name_; }
    const FieldType& type() const { return typeOf_(); }
    void* In(void* record) const { return access_->Address(record); }
    const void* In(const void* record) const { return access_->Address(const_cast<void*>(record)); }

   private:
    template <class T>
    friend class RecordFields;
    struct Access {
      virtual ~Access() = default;
      virtual void* Address(void* record) const = 0;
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

template <class V>
const FieldType& TypeOf();

// The field table of record T; build it once, in T::Fields():
//   static const Platform::RecordFields<T> table =
//       Platform::RecordFields<T>().Add("a", &T::a).Add("b", &T::b);
template <class T>
class RecordFields final : public FieldTable {
 public:
  RecordFields() : FieldTable(TypeName<T>()) {}
  RecordFields(RecordFields&&) = default;

  template <class M>
  RecordFields& Add(std::string name, M T::*member) & {
    fields_.push_back(Field(std::move(name), &TypeOf<M>, std::make_unique<const MemberAccess<M>>(member)));
    return *this;
  }
  template <class M>
  RecordFields&& Add(std::string name, M T::*member) && {
    return std::move(Add(std::move(name), member));
  }

  void Reset(void* value) const override { *static_cast<T*>(value) = T(); }
  RecordPtr New() const override {
    return RecordPtr(new T(), [](void* record) { delete static_cast<T*>(record); });
  }

 private:
  template <class M>
  struct MemberAccess final : Field::Access {
    explicit MemberAccess(M T::*m) : member(m) {}
    void* Address(void* record) const override { return &(static_cast<T*>(record)->*member); }
    M T::*member;
  };
};

namespace field_detail {

template <class V>
class BasicType final : public FieldType {
 public:
  BasicType(Kind kind, const char* name) : FieldType(kind, name) {}
  void Reset(void* value) const override { *static_cast<V*>(value) = V(); }
};

template <class E>
class EnumTypeOf final : public EnumType {
 public:
  EnumTypeOf() : EnumType(Kind::Enum, EnumField<E>::typeName) {}
  void Reset(void* value) const override { *static_cast<E*>(value) = E(); }
  std::string NameOf(const void* value) const override { return EnumField<E>::Name(*static_cast<const E*>(value)); }
  bool Parse(std::string_view text, void* value) const override {
    const std::optional<E> parsed = EnumField<E>::Parse(text);
    if (!parsed) return false;
    *static_cast<E*>(value) = *parsed;
    return true;
  }
};

template <class E>
class ListTypeOf final : public ListType {
 public:
  using List = std::vector<E>;
  const FieldType& element() const override { return TypeOf<E>(); }
  void Reset(void* value) const override { static_cast<List*>(value)->clear(); }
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
const FieldType& TypeOf() {
  using namespace field_detail;
  if constexpr (std::is_same_v<V, bool>) {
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
  } else {
    static_assert(kUnsupported<V>,
                  "not a field type: use bool, int32_t, float, std::string, a registered enumeration, "
                  "std::vector, std::map or a record with a static Fields()");
  }
}

}  // namespace Platform
