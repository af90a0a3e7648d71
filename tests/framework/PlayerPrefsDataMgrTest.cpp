/*
 * Saves and loads a sample record through PlayerPrefsDataMgr and checks both the raw PlayerPrefs
 * entries and the record that comes back. Sample and Part describe their fields in tables, whose
 * names become parts of the stored keys, and E_Colour supplies its own text conversion. Some tests
 * save a record and read it back, while others write single entries by hand to imitate partial,
 * old or damaged data. Closing PlayerPrefs between the two halves stands for a restart of the
 * game. What a load should give for absent entries is measured against a default-constructed
 * Sample, so those defaults are part of the expectations.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "Platform/Prefs/PlayerPrefs.h"
#include "Scripts/Framework/Data/PlayerPrefsDataMgr.h"
#include "TempDataFolder.h"
#include "TestSupport.h"

namespace {

// None is the zero value, which a stored text that cannot be parsed loads as. Sample defaults to
// Green, so the two fallbacks can be told apart.
enum class E_Colour { None = 0, Red = 1, Green = 2 };

}  // namespace

// The unnamed namespace is closed around this, because a specialization of a Platform template
// cannot be declared inside it. It must also come before Sample's field table, which uses it.
template <>
struct Platform::EnumField<E_Colour> {
  // This text becomes part of the stored key, as in S_Sample_E_Colour_colour, so changing it
  // changes where the value is looked for.
  static constexpr const char* typeName = "E_Colour";
  static std::string Name(E_Colour colour) {
    switch (colour) {
      case E_Colour::None:
        return "None";
      case E_Colour::Red:
        return "Red";
      case E_Colour::Green:
        return "Green";
    }
    // Reached only by a value outside the three enumerators, which is then written as its number.
    return std::to_string(static_cast<int>(colour));
  }
  // Accepts the exact name or the decimal number: "Red" and "1" both give Red. The comparison is
  // case-sensitive, so "red" gives nullopt.
  static std::optional<E_Colour> Parse(std::string_view text) {
    for (const E_Colour colour : {E_Colour::None, E_Colour::Red, E_Colour::Green})
      if (text == Name(colour) || text == std::to_string(static_cast<int>(colour))) return colour;
    return std::nullopt;
  }
};

namespace {

using Platform::PlayerPrefs;

// A nested record. Its non-zero defaults show up in loads where only one of its two fields was
// stored.
struct Part {
  int size = 4;
  std::string label = "part";
  bool operator==(const Part&) const = default;
  static const Platform::FieldTable& Fields() {
    // Built on the first call and shared afterwards. The strings given here, not the member names,
    // end up in the keys.
    static const Platform::RecordFields<Part> table =
        Platform::RecordFields<Part>().Add("size", &Part::size).Add("label", &Part::label);
    return table;
  }
};

// A record with a field of every kind the store knows.
struct Sample {
  // The defaults mostly differ from zero and empty, so a test can tell a field left at its default
  // from one loaded as zero.
  bool flag = true;
  int count = 5;
  float ratio = 0.25f;
  std::string title = "sample";
  E_Colour colour = E_Colour::Green;
  std::vector<bool> switches = {true, false, true, true, false};
  std::vector<int> numbers = {1, 2};
  std::vector<Part> parts;
  std::map<std::string, int> scores = {{"a", 1}, {"b", 2}};
  std::map<int, Part> partsById;
  Part main;
  std::vector<E_Colour> colours = {E_Colour::Red};

  bool operator==(const Sample&) const = default;
  static const Platform::FieldTable& Fields() {
    using S = Sample;
    static const Platform::RecordFields<S> table = Platform::RecordFields<S>()
                                                       .Add("flag", &S::flag)
                                                       .Add("count", &S::count)
                                                       .Add("ratio", &S::ratio)
                                                       .Add("title", &S::title)
                                                       .Add("colour", &S::colour)
                                                       .Add("switches", &S::switches)
                                                       .Add("numbers", &S::numbers)
                                                       .Add("parts", &S::parts)
                                                       .Add("scores", &S::scores)
                                                       .Add("partsById", &S::partsById)
                                                       .Add("main", &S::main)
                                                       .Add("colours", &S::colours);
    return table;
  }
};

// Gives every field a value other than its default, so a field that is skipped on saving or
// loading breaks the comparison.
Sample Changed() {
  Sample s;
  s.flag = false;
  s.count = -42;
  s.ratio = -3.75f;
  s.title = "changed";
  s.colour = E_Colour::Red;
  s.switches = {false, true, true};
  // INT_MAX is here to make the stored value overflow when the offset is added.
  s.numbers = {7, 8, 9, INT_MAX};
  s.parts = {Part{1, "one"}, Part{2, "two"}};
  s.scores = {{"x", 10}, {"y", -1}, {"z", 0}};
  // Written in the order 3, 1, but the map sorts its keys, so entry 0 in the store is key 1 and
  // entry 1 is key 3.
  s.partsById = {{3, Part{30, "thirty"}}, {1, Part{10, "ten"}}};
  s.main = Part{99, "main"};
  s.colours = {E_Colour::Green, E_Colour::None};
  return s;
}

class PlayerPrefsDataMgrTest : public ::testing::Test {
 protected:
  PlayerPrefsDataMgrTest() { folder.Use(); }
  // Reads after this have to come from what was written out, not from values still held in memory.
  void Restart() { PlayerPrefs::Close(); }
  bool LoggedErrorContaining(const std::string& text) const {
    for (const std::string& line : log.errors())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  TempDataFolder folder;
  LogRecorder log;
  // The manager is a single instance shared by the tests. What separates them is the data folder
  // that the constructor switches to.
  PlayerPrefsDataMgr& store = *PlayerPrefsDataMgr::Instance();
};

TEST_F(PlayerPrefsDataMgrTest, EveryFieldKindIsStoredUnderItsKeyWithItsEncoding) {
  store.SaveData(Changed(), "S");
  Restart();
  struct IntEntry {
    const char* key;
    int value;
  };
  // A key joins the record's key name, its type, the field's type and the field's name. List
  // elements append their index directly (numbers0), dictionaries append _key_0 and _value_0, and
  // a nested record appends its own type and field. Integers are stored with kIntOffset added,
  // while bools and element counts are stored as they are. For INT_MAX the sum wraps: INT_MAX +
  // offset equals INT_MIN + offset - 1, and the expected value is written the second way to avoid
  // signed overflow here.
  const std::vector<IntEntry> ints = {
      {"S_Sample_Boolean_flag", 0},
      {"S_Sample_Int32_count", -42 + PlayerPrefsDataMgr::kIntOffset},
      {"S_Sample_List`1_switches", 3},
      {"S_Sample_List`1_switches1", 1},
      {"S_Sample_List`1_numbers", 4},
      {"S_Sample_List`1_numbers0", 7 + PlayerPrefsDataMgr::kIntOffset},
      {"S_Sample_List`1_numbers3", INT_MIN + PlayerPrefsDataMgr::kIntOffset - 1},  // wraps
      {"S_Sample_List`1_parts", 2},
      {"S_Sample_List`1_parts1_Part_Int32_size", 2 + PlayerPrefsDataMgr::kIntOffset},
      {"S_Sample_Dictionary`2_scores", 3},
      {"S_Sample_Dictionary`2_scores_value_1", -1 + PlayerPrefsDataMgr::kIntOffset},
      {"S_Sample_Dictionary`2_partsById", 2},
      {"S_Sample_Dictionary`2_partsById_key_0", 1 + PlayerPrefsDataMgr::kIntOffset},
      {"S_Sample_Dictionary`2_partsById_value_0_Part_Int32_size", 10 + PlayerPrefsDataMgr::kIntOffset},
      {"S_Sample_Part_main_Part_Int32_size", 99 + PlayerPrefsDataMgr::kIntOffset},
      {"S_Sample_List`1_colours", 2},
  };
  // An absent key reads as INT_MIN, so it shows as a mismatch and does not pass for a stored 0.
  for (const IntEntry& entry : ints) EXPECT_EQ(PlayerPrefs::GetInt(entry.key, INT_MIN), entry.value) << entry.key;
  struct StringEntry {
    const char* key;
    const char* value;
  };
  // Enumerations are stored by name. Dictionary entries follow the map's order, so key_2 of x, y,
  // z is "z" and value_1 of partsById belongs to key 3.
  const std::vector<StringEntry> strings = {
      {"S_Sample_String_title", "changed"},
      {"S_Sample_E_Colour_colour", "Red"},
      {"S_Sample_List`1_parts0_Part_String_label", "one"},
      {"S_Sample_Dictionary`2_scores_key_0", "x"},
      {"S_Sample_Dictionary`2_scores_key_2", "z"},
      {"S_Sample_Dictionary`2_partsById_value_1_Part_String_label", "thirty"},
      {"S_Sample_Part_main_Part_String_label", "main"},
      {"S_Sample_List`1_colours0", "Green"},
      {"S_Sample_List`1_colours1", "None"},
  };
  for (const StringEntry& entry : strings) EXPECT_EQ(PlayerPrefs::GetString(entry.key, "?"), entry.value) << entry.key;
  EXPECT_EQ(PlayerPrefs::GetFloat("S_Sample_Single_ratio"), -3.75f);
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(PlayerPrefsDataMgrTest, ARecordLoadsBackAsItWasSaved) {
  const Sample saved = Changed();
  store.SaveData(saved, "S");
  Restart();
  EXPECT_EQ(store.LoadData<Sample>("S"), saved);
  // The second form loads into an existing record, and the 1000 must be overwritten by the stored
  // -42.
  Sample existing;
  existing.count = 1000;
  store.LoadData(existing, "S");
  EXPECT_EQ(existing, saved);
  EXPECT_EQ(store.LoadData<Sample>("other key"), Sample()) << "another key name is another record";
}

TEST_F(PlayerPrefsDataMgrTest, AnEmptyStoreLoadsAFreshlyConstructedRecord) {
  EXPECT_EQ(store.LoadData<Sample>("S"), Sample());
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(PlayerPrefsDataMgrTest, IntsRoundTripAcrossTheWholeRangeThroughTheOffset) {
  // Values near INT_MAX wrap when the offset is added and must wrap back when it is taken off.
  // Each pass overwrites the same keys.
  for (const int value : {0, 5, -10, -1, INT_MIN, INT_MAX, INT_MAX - 9}) {
    Sample s;
    s.count = value;
    store.SaveData(s, "S");
    EXPECT_EQ(store.LoadData<Sample>("S").count, value);
  }
}

TEST_F(PlayerPrefsDataMgrTest, ABoolIsTrueOnlyForAStoredOne) {
  // Only 1 counts as true, not any non-zero number. The field defaults to true, so a false result
  // proves that the stored number was read.
  const std::vector<std::pair<int, bool>> cases = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& [stored, loaded] : cases) {
    PlayerPrefs::SetInt("S_Sample_Boolean_flag", stored);
    EXPECT_EQ(store.LoadData<Sample>("S").flag, loaded) << stored;
  }
}

TEST_F(PlayerPrefsDataMgrTest, AnEnumerationLoadsByNameOrNumberAndOtherwiseAsZero) {
  // Text that does not parse gives None and not the default Green, which is kept for an absent
  // key. "2" goes through the number branch of Parse.
  const std::vector<std::pair<const char*, E_Colour>> cases = {{"Red", E_Colour::Red},
                                                               {"2", E_Colour::Green},
                                                               {"Purple", E_Colour::None},
                                                               {"", E_Colour::None},
                                                               {"red", E_Colour::None}};
  for (const auto& [stored, loaded] : cases) {
    PlayerPrefs::SetString("S_Sample_E_Colour_colour", stored);
    EXPECT_EQ(store.LoadData<Sample>("S").colour, loaded) << stored;
  }
  PlayerPrefs::DeleteKey("S_Sample_E_Colour_colour");
  EXPECT_EQ(store.LoadData<Sample>("S").colour, E_Colour::Green) << "absent: the constructor's value";
}

TEST_F(PlayerPrefsDataMgrTest, AListLoadsAsManyElementsAsItsStoredCount) {
  Sample three;
  // The stored count of 3 must shorten the list, although the default record has five switches.
  three.switches = {true, true, false};
  store.SaveData(three, "S");
  EXPECT_EQ(store.LoadData<Sample>("S").switches, (std::vector<bool>{true, true, false}))
      << "fewer than the default's five";

  // The save above stored 1 and 2. Raising the count to 4 leaves index 2 without a key and beyond
  // the default's two elements, so it loads as 0, and index 3 loads as 40.
  PlayerPrefs::SetInt("S_Sample_List`1_numbers", 4);
  PlayerPrefs::SetInt("S_Sample_List`1_numbers3", 40 + PlayerPrefsDataMgr::kIntOffset);
  EXPECT_EQ(store.LoadData<Sample>("S").numbers, (std::vector<int>{1, 2, 0, 40}))
      << "elements without a key: the default's element, else zero";

  // Element 0 has no keys at all and becomes a default Part. Element 1 has only a size and keeps
  // the label "part".
  PlayerPrefs::SetInt("S_Sample_List`1_parts", 2);
  PlayerPrefs::SetInt("S_Sample_List`1_parts1_Part_Int32_size", 6 + PlayerPrefsDataMgr::kIntOffset);
  EXPECT_EQ(store.LoadData<Sample>("S").parts, (std::vector<Part>{Part{}, Part{6, "part"}}));
}

TEST_F(PlayerPrefsDataMgrTest, AListWithoutACountTakesTheDefaultLengthReadingEachElementKey) {
  // Without a count the length stays at the default five. Element 1 turns from false to true and
  // element 2 from true to false, and the other three keep their defaults.
  PlayerPrefs::SetInt("S_Sample_List`1_switches1", 1);
  PlayerPrefs::SetInt("S_Sample_List`1_switches2", 0);
  EXPECT_EQ(store.LoadData<Sample>("S").switches, (std::vector<bool>{true, true, false, true, false}));
}

TEST_F(PlayerPrefsDataMgrTest, ADictionaryLoadsItsStoredCountAndKeepsTheFirstOfEqualKeys) {
  // Only entry 2 is stored. Entries 0 and 1 are filled from the default's a and b.
  PlayerPrefs::SetInt("S_Sample_Dictionary`2_scores", 3);
  PlayerPrefs::SetString("S_Sample_Dictionary`2_scores_key_2", "c");
  PlayerPrefs::SetInt("S_Sample_Dictionary`2_scores_value_2", 33 + PlayerPrefsDataMgr::kIntOffset);
  EXPECT_EQ(store.LoadData<Sample>("S").scores, (std::map<std::string, int>{{"a", 1}, {"b", 2}, {"c", 33}}));

  // Entry 1 now has the key "a" as well. The first entry wins, so a stays 1, the second is
  // dropped, and one logged line reports how many keys repeat.
  PlayerPrefs::SetString("S_Sample_Dictionary`2_scores_key_1", "a");
  EXPECT_EQ(store.LoadData<Sample>("S").scores, (std::map<std::string, int>{{"a", 1}, {"c", 33}}));
  EXPECT_TRUE(LoggedErrorContaining("1 keys of S_Sample_Dictionary`2_scores repeat"));
}

TEST_F(PlayerPrefsDataMgrTest, DataOfAnOlderRecordLoadsWithTheNewFieldsAtTheirDefaults) {
  // What a version of Sample with only `count` and `title` left in the store.
  PlayerPrefs::SetInt("S_Sample_Int32_count", 77 + PlayerPrefsDataMgr::kIntOffset);
  PlayerPrefs::SetString("S_Sample_String_title", "old");
  // The entries were set directly, not through SaveData, so they are saved explicitly before the
  // restart.
  PlayerPrefs::Save();
  Restart();
  Sample expected;
  expected.count = 77;
  expected.title = "old";
  EXPECT_EQ(store.LoadData<Sample>("S"), expected);
}

TEST_F(PlayerPrefsDataMgrTest, AValueOfTheWrongKindLoadsAsTheDefault) {
  // Four entries whose kind does not fit the field: text for an int, a float for a bool, an int
  // for an enumeration and text for a list count. The int 1 is not taken as Red, and the list
  // keeps its default length and elements. Each entry costs one error line.
  PlayerPrefs::SetString("S_Sample_Int32_count", "12");
  PlayerPrefs::SetFloat("S_Sample_Boolean_flag", 1.0f);
  PlayerPrefs::SetInt("S_Sample_E_Colour_colour", 1);
  PlayerPrefs::SetString("S_Sample_List`1_numbers", "9");
  const Sample loaded = store.LoadData<Sample>("S");
  EXPECT_EQ(loaded, Sample());
  EXPECT_EQ(log.errors().size(), 4u);
}

TEST_F(PlayerPrefsDataMgrTest, AbsurdCountsAreCappedAndLoggedNotAllocated) {
  // A count that is too large is cut to kMaxElements, and a negative one gives an empty list. The
  // dictionary ends with one entry, since its absent keys all load as the same default key and
  // repeats are dropped.
  PlayerPrefs::SetInt("S_Sample_List`1_parts", INT_MAX);
  PlayerPrefs::SetInt("S_Sample_Dictionary`2_partsById", INT_MAX);
  PlayerPrefs::SetInt("S_Sample_List`1_numbers", -5);
  const auto start = std::chrono::steady_clock::now();
  const Sample loaded = store.LoadData<Sample>("S");
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(loaded.parts.size(), static_cast<size_t>(PlayerPrefsDataMgr::kMaxElements));
  EXPECT_EQ(loaded.partsById.size(), 1u) << "every absent key is the same default key";
  EXPECT_TRUE(loaded.numbers.empty());
  EXPECT_TRUE(LoggedErrorContaining("S_Sample_List`1_parts"));
  EXPECT_TRUE(LoggedErrorContaining("S_Sample_Dictionary`2_partsById"));
  EXPECT_TRUE(LoggedErrorContaining("S_Sample_List`1_numbers"));
  // Three counts are damaged. The fourth line leaves room for the report of the dictionary's
  // repeated keys.
  EXPECT_LE(log.errors().size(), 4u) << "one line per damaged count, not one per element";
  EXPECT_LT(took, std::chrono::seconds(10)) << "a sanity bound, not a speed target";
}

TEST_F(PlayerPrefsDataMgrTest, SaveDataIsDurableAndDeleteAllDataRemovesEverything) {
  // No explicit Save follows, so the data survives the restart only if SaveData writes it out
  // itself. The same holds for DeleteAllData below.
  store.SaveData(Changed(), "S");
  Restart();
  EXPECT_TRUE(PlayerPrefs::HasKey("S_Sample_Int32_count"));
  store.DeleteAllData();
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("S_Sample_Int32_count"));
  EXPECT_EQ(store.LoadData<Sample>("S"), Sample());
}

TEST_F(PlayerPrefsDataMgrTest, ASavedRecordShrinkingLeavesOldElementKeysThatAreIgnored) {
  // The second save writes a count of 2 and elements 0 and 1, leaving the keys of elements 2 to 4
  // behind. Loading goes by the count, so they do no harm until a larger count brings them back
  // into range.
  Sample big;
  big.parts.assign(5, Part{8, "p"});
  store.SaveData(big, "S");
  Sample small;
  small.parts.assign(2, Part{9, "q"});
  store.SaveData(small, "S");
  Restart();
  EXPECT_TRUE(PlayerPrefs::HasKey("S_Sample_List`1_parts4_Part_Int32_size"));
  EXPECT_EQ(store.LoadData<Sample>("S").parts, small.parts);
}

}  // namespace
