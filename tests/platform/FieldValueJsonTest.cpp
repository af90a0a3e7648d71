/*
 * Checks the way from described values to JSON and back. FieldValueToJson walks a value by its
 * field table, and FieldValueFromJson checks JSON against the same table and fills a target if it
 * is given one. A failed read returns false and leaves a message that starts with the path to the
 * value that did not fit. The later tests run inside an engine fixture because they create game
 * objects and components, whose references can be written as paths but not read back here.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Platform/Core/FieldTableJson.h"
#include "TemplateProbe.h"
#include "TestSupport.h"

using namespace Platform;
using template_test::Probe;
using template_test::Tint;

namespace {

// Holds a list of records and both forms of dictionary, so that error paths have indexes, keys and
// nested fields to name.
struct Bag {
  int count = 1;
  std::vector<Tint> tints;
  std::map<int, std::string> names;
  std::map<std::string, float> weights;
  static const FieldTable& Fields() {
    static const RecordFields<Bag> table = RecordFields<Bag>()
                                               .Add("count", &Bag::count)
                                               .Add("tints", &Bag::tints)
                                               .Add("names", &Bag::names)
                                               .Add("weights", &Bag::weights);
    return table;
  }
};

TEST(FieldValueJson, WhatIsWrittenReadsBackTheSame) {
  Bag bag;
  bag.count = -5;
  bag.tints = {Tint{0.5f, 0, 1, 1}, Tint{}};
  bag.names = {{3, "three"}, {1, "one"}};
  bag.weights = {{"a", 0.5f}};
  const nlohmann::json json = FieldValueToJson(Bag::Fields(), &bag);
  Bag read;
  std::string error;
  ASSERT_TRUE(FieldValueFromJson(Bag::Fields(), json, &read, error)) << error;
  // Bag has no comparison of its own, so the value read is written again and the two JSON texts
  // are compared as trees.
  EXPECT_EQ(FieldValueToJson(Bag::Fields(), &read), json);
  EXPECT_EQ(read.names, bag.names);
}

TEST(FieldValueJson, ANullTargetOnlyChecksAndErrorsSayWhere) {
  struct Case {
    const char* json;
    const char* error;  // empty: reads
  };
  // A record may also be given as a list of its fields in order, and a short list is accepted: [1,
  // 0.5] gives only the first two of Tint's four. Five values are too many. 1e300 is a valid
  // double but lies far above the largest float, about 3.4e38, so it is refused and not turned
  // into infinity.
  const std::vector<Case> cases = {
      {R"({"count": 2, "tints": [[1, 0.5], {"a": 0}]})", ""},
      {R"({"names": [{"key": 1, "value": "x"}], "weights": {"w": 2}})", ""},
      {R"({"count": "2"})", "bag.count: expected a whole number, got \"2\""},
      {R"({"tints": [[1, 2, 3, 4, 5]]})", "bag.tints[0]: Tint has 4 fields, the list gives 5"},
      {R"({"tints": [{"r": null}]})", "bag.tints[0].r: expected a number, got null"},
      {R"({"names": {"1": "x"}})", "bag.names: expected a list of {\"key\", \"value\"} objects"},
      {R"({"names": [{"key": "1", "value": "x"}]})", "bag.names[0].key: expected a whole number, got \"1\""},
      {R"({"names": [{"key": 1}]})", "bag.names[0]: expected {\"key\": ..., \"value\": ...}"},
      {R"({"weights": {"w": 1e300}})", "bag.weights[\"w\"]: the number 1e+300 is too large"},
      {R"({"colour": 1})", "bag: Bag has no field 'colour'"},
      {R"(7)", "bag: expected an object of Bag fields, got 7"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The null target means that nothing is stored. The last argument is the name each path starts
    // with, as in "bag.tints[0].r".
    const bool read = FieldValueFromJson(Bag::Fields(), nlohmann::json::parse(c.json), nullptr, error, nullptr, "bag");
    if (std::string(c.error).empty()) {
      EXPECT_TRUE(read) << c.json << ": " << error;
    } else {
      EXPECT_FALSE(read) << c.json;
      // rfind from position 0 can only match at the start, so this is a prefix test and the
      // message may go on after the expected part.
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.json << "\nwanted: " << c.error << "\ngot:    " << error;
    }
  }
}

TEST(FieldValueJson, RepeatedKeysOfAListFormDictionaryAreRefused) {
  std::map<int, std::string> names;
  std::string error;
  EXPECT_FALSE(FieldValueFromJson(TypeOf<std::map<int, std::string>>(),
                                  nlohmann::json::parse(R"([{"key": 1, "value": "a"}, {"key": 1, "value": "b"}])"),
                                  &names, error));
  // No starting name was given, so the path is just the index of the second entry.
  EXPECT_EQ(error, "[1]: the key 1 is repeated");
  // Entries are stored as they are read: the first one is already in the target when the second
  // fails, so a failed read can leave a target partly filled.
  EXPECT_EQ(names.at(1), "a");
}

class FieldValueJsonInWorld : public EngineTest {
 protected:
  // Registered in the constructor, before a test body adds its first Probe.
  FieldValueJsonInWorld() { template_test::RegisterTestComponents(); }
};

TEST_F(FieldValueJsonInWorld, AccessorFieldsGoThroughTheirGetterAndSetter) {
  Probe* probe = GameObject::Create("p")->AddComponent<Probe>();
  const FieldTable::Field* speed = Probe::Fields().Find("speed");
  ASSERT_TRUE(speed);
  // Speed is reached through functions, so it has no address, and callers have to go through Read
  // and Write.
  EXPECT_EQ(speed->In(static_cast<void*>(probe)), nullptr) << "no member to point at";
  // The callback edits a value held outside the probe, and its result decides whether that value
  // is passed to the setter.
  EXPECT_FALSE(speed->Write(probe, [](void* value) {
    *static_cast<float*>(value) = 9;
    return false;
  }));
  EXPECT_EQ(probe->speedSets, 0) << "a refused write does not reach the setter";
  EXPECT_TRUE(speed->Write(probe, [](void* value) {
    *static_cast<float*>(value) += 3;
    return true;
  }));
  // The probe starts at 0, so adding 3 gives 3. Had the refused 9 been kept, this would be 12.
  EXPECT_FLOAT_EQ(probe->speed(), 3);
  float seen = 0;
  speed->Read(probe, [&](const void* value) { seen = *static_cast<const float*>(value); });
  EXPECT_FLOAT_EQ(seen, 3);
  EXPECT_EQ(Probe::Fields().fields().front().name(), "label") << "the base table's fields come first";
  EXPECT_EQ(Probe::Fields().New(), nullptr) << "a component is not made by its table";
}

TEST_F(FieldValueJsonInWorld, ReferencesAndAssetsBecomePathsAndNames) {
  GameObject* root = GameObject::Create("Canvas");
  GameObject* layer = GameObject::Create("Bottom", root->transform());
  Probe* probe = root->AddComponent<Probe>();
  probe->target = layer;
  probe->buddy = layer->AddComponent<Probe>();
  probe->sprite = std::make_shared<template_test::Sprite>("btn");
  const nlohmann::json json = FieldValueToJson(Probe::Fields(), probe);
  // An object is written as its path from the root, a component as that path with a colon and its
  // type name, an empty reference as null, and an asset as its name.
  EXPECT_EQ(json["target"], "Canvas/Bottom");
  EXPECT_EQ(json["buddy"], "Canvas/Bottom:Probe");
  EXPECT_EQ(json["anchor"], nullptr);
  EXPECT_EQ(json["sprite"], "btn");
  EXPECT_EQ(json["speed"], 0.0);

  const auto& reference = static_cast<const ReferenceType&>(TypeOf<WeakRef<Probe>>());
  WeakRef<Probe> ref;
  // The layer does carry a Probe, but Set checks the object it is given and does not search its
  // components.
  EXPECT_FALSE(reference.Set(&ref, layer)) << "an object is not a Probe";
  EXPECT_TRUE(reference.Set(&ref, probe));
  EXPECT_EQ(ref.Get(), probe);
  EXPECT_TRUE(reference.Set(&ref, nullptr));
  EXPECT_FALSE(ref);
  std::string error;
  // Writing a reference gives a path, but reading one here is refused even for the path of an
  // object that exists.
  EXPECT_FALSE(FieldValueFromJson(reference, "Canvas", &ref, error));
  EXPECT_EQ(error, "a reference to a Probe cannot be read here");
}

}  // namespace
