/*
 * Checks the run-time type descriptions that let code read, write and rebuild C++ values through a
 * void pointer and a FieldType. The sample records build their tables from member pointers inside
 * Fields(), and the sample enumeration joins in through its EnumField specialization. The tests
 * take a description from TypeOf or Fields(), cast it to the list, dictionary or enumeration class
 * where they need its calls, and work on plain local values through it. The last test turns a
 * whole sample record into JSON, nested records included.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Platform/Core/FieldTable.h"
#include "Platform/Core/FieldTableJson.h"

namespace {

enum class E_Shape { None = 0, Round = 1, Long = 2 };

}  // namespace

// A specialization has to stand in a namespace that encloses the template's own and come before
// its first use, so the unnamed namespace is closed above and opened again below.
template <>
struct Platform::EnumField<E_Shape> {
  static constexpr const char* typeName = "E_Shape";
  static std::string Name(E_Shape shape) {
    switch (shape) {
      case E_Shape::None:
        return "None";
      case E_Shape::Round:
        return "Round";
      case E_Shape::Long:
        return "Long";
    }
    // Reached only by a value that is none of the enumerators, such as a cast from 7, which is
    // then named "7".
    return std::to_string(static_cast<int>(shape));
  }
  // Takes the exact name or the number as text, so "Round" and "1" both give Round. Case matters,
  // and other text gives no value.
  static std::optional<E_Shape> Parse(std::string_view text) {
    if (text == "None" || text == "0") return E_Shape::None;
    if (text == "Round" || text == "1") return E_Shape::Round;
    if (text == "Long" || text == "2") return E_Shape::Long;
    return std::nullopt;
  }
};

namespace {

using Platform::FieldType;
using Kind = Platform::FieldType::Kind;

// A tree node: a record holding a list of its own type.
struct Node {
  std::string label = "node";
  // A vector of the still incomplete Node is allowed as a member; a plain Node member would not
  // be.
  std::vector<Node> children;
  // The table is built on the first call and then shared. Since "children" lists Nodes, the
  // description of its element must not call back into this function while the static is still
  // being built: entering it again at that point is undefined behaviour.
  static const Platform::FieldTable& Fields() {
    static const Platform::RecordFields<Node> table =
        Platform::RecordFields<Node>().Add("label", &Node::label).Add("children", &Node::children);
    return table;
  }
};

// One field for each kind of type the tables describe, with defaults that differ from zero so that
// a fresh record can be told from a blank one. Both maps are written out of key order on purpose.
struct Everything {
  bool flag = true;
  int count = 3;
  float ratio = 0.5f;
  std::string text = "t";
  E_Shape shape = E_Shape::Round;
  std::vector<bool> bits = {true, false};
  std::map<int, std::string> names = {{2, "two"}, {1, "one"}};
  std::map<std::string, bool> switches = {{"b", false}, {"a", true}};
  Node root;
  static const Platform::FieldTable& Fields() {
    using E = Everything;
    static const Platform::RecordFields<E> table = Platform::RecordFields<E>()
                                                       .Add("flag", &E::flag)
                                                       .Add("count", &E::count)
                                                       .Add("ratio", &E::ratio)
                                                       .Add("text", &E::text)
                                                       .Add("shape", &E::shape)
                                                       .Add("bits", &E::bits)
                                                       .Add("names", &E::names)
                                                       .Add("switches", &E::switches)
                                                       .Add("root", &E::root);
    return table;
  }
};

TEST(FieldTable, TypeNamesAreTheOnesStoreKeysUse) {
  struct Case {
    const FieldType& type;
    // The kind is what code branches on, while the name is text: for an enumeration it comes from
    // typeName, and for a list or dictionary it ends in a backtick and the number of type
    // arguments.
    Kind kind;
    const char* name;
  };
  const std::vector<Case> cases = {
      {Platform::TypeOf<bool>(), Kind::Boolean, "Boolean"},
      {Platform::TypeOf<int>(), Kind::Int32, "Int32"},
      {Platform::TypeOf<float>(), Kind::Single, "Single"},
      {Platform::TypeOf<std::string>(), Kind::String, "String"},
      {Platform::TypeOf<E_Shape>(), Kind::Enum, "E_Shape"},
      {Platform::TypeOf<std::vector<int>>(), Kind::List, "List`1"},
      {Platform::TypeOf<std::map<int, int>>(), Kind::Dictionary, "Dictionary`2"},
      {Platform::TypeOf<Node>(), Kind::Record, "Node"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.type.kind(), c.kind) << c.name;
    EXPECT_EQ(c.type.name(), c.name);
  }
}

TEST(FieldTable, ListsTheFieldsInOrderAndReachesTheMembers) {
  const Platform::FieldTable& table = Everything::Fields();
  std::vector<std::string> names;
  for (const auto& field : table.fields()) names.push_back(field.name());
  EXPECT_EQ(names,
            (std::vector<std::string>{"flag", "count", "ratio", "text", "shape", "bits", "names", "switches", "root"}));
  Everything record;
  // In turns a record's address into the address of the member inside that very record, so
  // pointers are compared here and not values.
  EXPECT_EQ(table.Find("count")->In(&record), &record.count);
  EXPECT_EQ(table.Find("root")->In(&record), &record.root);
  // A record type's description is its field table itself, so the same object must come back and
  // not an equal copy.
  EXPECT_EQ(&table.Find("root")->type(), &Node::Fields());
  EXPECT_EQ(table.Find("missing"), nullptr);
  // The cast is unchecked; it holds because "children" is a vector and is therefore described by a
  // ListType.
  const auto& children = static_cast<const Platform::ListType&>(Node::Fields().Find("children")->type());
  EXPECT_EQ(&children.element(), &Node::Fields()) << "a record may list its own type";
}

TEST(FieldTable, ListsOfBoolsAreReadAndAppendedThroughCopies) {
  // vector<bool> packs its elements into bits, so no bool exists that a pointer could reach.
  // Elements are therefore lent to a callback, and the pointer it gets must not be kept after the
  // call.
  const auto& list = static_cast<const Platform::ListType&>(Platform::TypeOf<std::vector<bool>>());
  std::vector<bool> bits = {true, false};
  bool seen = false;
  list.ReadElement(&bits, 0, [&](const void* element) { seen = *static_cast<const bool*>(element); });
  EXPECT_TRUE(seen);
  // The callback fills in the new element: {true, false} becomes {true, false, true}.
  list.AppendElement(&bits, [](void* element) { *static_cast<bool*>(element) = true; });
  EXPECT_EQ(bits, (std::vector<bool>{true, false, true}));
  list.Clear(&bits);
  EXPECT_EQ(list.Size(&bits), 0u);
}

TEST(FieldTable, DictionariesWalkInKeyOrderAndRefuseASecondEqualKey) {
  const auto& dictionary = static_cast<const Platform::DictionaryType&>(Platform::TypeOf<std::map<int, std::string>>());
  std::map<int, std::string> names = {{2, "two"}, {1, "one"}};
  std::vector<int> order;
  dictionary.ForEach(&names, [&](const void* key, const void*) { order.push_back(*static_cast<const int*>(key)); });
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  // Insert lends out a key and a value to fill in, and reports whether the pair was added. The
  // casts must match the map's own key and value types, as nothing checks them.
  const auto add = [&](int key, const char* value) {
    return dictionary.Insert(&names, [&](void* k, void* v) {
      *static_cast<int*>(k) = key;
      *static_cast<std::string*>(v) = value;
    });
  };
  EXPECT_TRUE(add(3, "three"));
  // Key 1 is already there, so "uno" is dropped and the old value stays.
  EXPECT_FALSE(add(1, "uno"));
  EXPECT_EQ(names[1], "one");
}

TEST(FieldTable, EnumerationsAreNamedAndParsedByTheirRegistration) {
  const auto& shape = static_cast<const Platform::EnumType&>(Platform::TypeOf<E_Shape>());
  E_Shape value = E_Shape::Long;
  EXPECT_EQ(shape.NameOf(&value), "Long");
  EXPECT_TRUE(shape.Parse("1", &value));
  EXPECT_EQ(value, E_Shape::Round);
  EXPECT_FALSE(shape.Parse("Square", &value));
  EXPECT_EQ(value, E_Shape::Round) << "a failed parse leaves the value";
  // Reset gives the value-initialized enumerator, the one numbered 0.
  shape.Reset(&value);
  EXPECT_EQ(value, E_Shape::None);
}

TEST(FieldTable, NewAndResetGiveFreshlyConstructedRecords) {
  // The record is made without naming its type, so its owner hands out an untyped pointer that is
  // cast back before use.
  const Platform::RecordPtr made = Everything::Fields().New();
  EXPECT_EQ(static_cast<Everything*>(made.get())->count, 3);
  Everything record;
  record.count = 9;
  record.root.children.resize(2);
  // The record is reset in place: the count goes from 9 back to its default 3, and the two
  // children are gone.
  Everything::Fields().Reset(&record);
  EXPECT_EQ(record.count, 3);
  EXPECT_TRUE(record.root.children.empty());
}

TEST(FieldTable, RecordsBecomeJsonWithFieldsUnderTheirNames) {
  Everything record;
  record.root.children.resize(1);
  record.root.children[0].label = "leaf";
  // A dictionary with string keys becomes an object, but one with int keys becomes a list of key
  // and value pairs, since JSON object keys are strings. The ratio can be compared exactly because
  // 0.5 has the same value as a float and as a double.
  const nlohmann::json expected = {
      {"flag", true},
      {"count", 3},
      {"ratio", 0.5},
      {"text", "t"},
      {"shape", "Round"},
      {"bits", {true, false}},
      {"names", nlohmann::json::array({{{"key", 1}, {"value", "one"}}, {{"key", 2}, {"value", "two"}}})},
      {"switches", {{"a", true}, {"b", false}}},
      {"root",
       {{"label", "node"},
        {"children", nlohmann::json::array({{{"label", "leaf"}, {"children", nlohmann::json::array()}}})}}},
  };
  EXPECT_EQ(Platform::FieldsToJson(record), expected);
}

}  // namespace
