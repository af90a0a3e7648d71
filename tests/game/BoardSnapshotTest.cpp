/*
 * Checks how SaveAllFruitState turns a board of fruit bodies into FruitForceState entries and
 * writes them to the preferences. The fixture lays out three fake fruits, a test captures them
 * into the record held by the GameDataMgr singleton, and the result is read from that record, from
 * raw preference keys, or from a second record loaded after the preferences are closed. The
 * singleton outlives a test, so record and game mode are reset before each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Prefs/PlayerPrefs.h"
#include "Scripts/Framework/Data/PlayerPrefsDataMgr.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Data/IFruitBody.h"
#include "Scripts/Game/Data/PlayerGeneralData.h"
#include "TempDataFolder.h"
#include "TestSupport.h"

namespace {

using Platform::PlayerPrefs;
using Platform::Vector2;

// Stands in for a fruit item with its rigid body.
struct FakeFruit final : IFruitBody {
  E_FruitId id = E_FruitId::Fruit_1;
  int stamp = 0;
  Vector2 at;
  float degrees = 0;
  Vector2 moving;
  float spinning = 0;

  E_FruitId fruitId() const override { return id; }
  int order() const override { return stamp; }
  Vector2 position() const override { return at; }
  float rotation() const override { return degrees; }
  Vector2 velocity() const override { return moving; }
  float angularVelocity() const override { return spinning; }
};

// Assigns field by field because FakeFruit has virtual functions, so it is no aggregate and cannot
// be filled from a braced list.
FakeFruit Fruit(E_FruitId id, int stamp, Vector2 at, float degrees, Vector2 moving, float spinning) {
  FakeFruit fruit;
  fruit.id = id;
  fruit.stamp = stamp;
  fruit.at = at;
  fruit.degrees = degrees;
  fruit.moving = moving;
  fruit.spinning = spinning;
  return fruit;
}

// The expected entry, in the field order of FruitForceState. The tests compare it with ==, so the
// floats have to come back from storage exactly as they went in.
FruitForceState StateOf(const FakeFruit& fruit) {
  return FruitForceState{fruit.id,      fruit.stamp,    fruit.at.x,     fruit.at.y,
                         fruit.degrees, fruit.moving.x, fruit.moving.y, fruit.spinning};
}

class BoardSnapshotTest : public ::testing::Test {
 protected:
  // The folder is put to use first, before a test touches the preferences. Classic mode is the
  // starting point, so a capture fills fruitForceStates unless the test switches mode.
  BoardSnapshotTest() {
    folder.Use();
    GameDataMgr::Instance()->generalData = PlayerGeneralData();
    GameDataMgr::Instance()->gamemode = GameDataMgr::kClassic;
    // The values differ between fruits, so swapped entries or fields show up. The first fruit lies
    // still but is turned by 90 degrees, and the stamps 3, 8, 9 leave gaps, so a stamp cannot be
    // mistaken for a list index.
    fruits = {
        Fruit(E_FruitId::Fruit_7, 3, {0.5f, -2.25f}, 90.0f, {}, 0.0f),
        Fruit(E_FruitId::Fruit_2, 8, {-1.0f, 3.0f}, -12.5f, {0.75f, -4.0f}, 180.0f),
        Fruit(E_FruitId::Fruit_11, 9, {2.0f, 0.0f}, 359.0f, {-0.1f, 0.2f}, -30.0f),
    };
  }
  PlayerGeneralData& record() { return GameDataMgr::Instance()->generalData; }
  // The pointers lead into fruits, so they hold only while that vector is not resized.
  std::vector<FakeFruit*> Board() {
    std::vector<FakeFruit*> board;
    for (FakeFruit& fruit : fruits) board.push_back(&fruit);
    return board;
  }
  // Loads into a new record, so what a test sees comes from the preferences and not from the
  // singleton's memory.
  static PlayerGeneralData LoadedAfterRestart() {
    PlayerPrefs::Close();
    PlayerGeneralData loaded;
    loaded.Load();
    return loaded;
  }

  TempDataFolder folder;
  LogRecorder log;
  std::vector<FakeFruit> fruits;
};

TEST_F(BoardSnapshotTest, ACapturedBoardIsSavedInListOrderWithEveryBodyValue) {
  record().SaveAllFruitState(Board());
  const std::vector<FruitForceState> expected = {StateOf(fruits[0]), StateOf(fruits[1]), StateOf(fruits[2])};
  EXPECT_EQ(record().fruitForceStates, expected);
  EXPECT_EQ(LoadedAfterRestart().fruitForceStates, expected) << "saved with the capture";
  EXPECT_EQ(expected[0].fruitRotarion, 90.0f) << "a fruit lying still keeps its rotation in degrees";
  EXPECT_EQ(expected[0].velocityX, 0.0f);
}

TEST_F(BoardSnapshotTest, TheGameModeChoosesTheList) {
  const std::vector<FruitForceState> classic = {FruitForceState{E_FruitId::Fruit_1, 1, 0, 0, 0, 0, 0, 0}};
  record().fruitForceStates = classic;
  // Modes 1 and 2 share the challenge list. The second pass also shows that a capture replaces the
  // list: appending would give 6 entries, not 3.
  for (const int mode : {1, 2}) {
    GameDataMgr::Instance()->gamemode = mode;
    record().SaveAllFruitState(Board());
    EXPECT_EQ(record().fruitChallengeForceStates.size(), 3u) << mode;
    EXPECT_EQ(record().fruitForceStates, classic) << "the classic board is untouched";
  }
  GameDataMgr::Instance()->gamemode = GameDataMgr::kClassic;
  const std::vector<FakeFruit*> one = {&fruits[1]};
  record().SaveAllFruitState(one);
  EXPECT_EQ(record().fruitForceStates, (std::vector<FruitForceState>{StateOf(fruits[1])}));
  EXPECT_EQ(record().fruitChallengeForceStates.size(), 3u) << "the challenge board is untouched";
}

TEST_F(BoardSnapshotTest, AnEmptyBoardEmptiesTheListAndStillSaves) {
  record().SaveAllFruitState(Board());
  // Serves as a marker: 44 can reach the loaded record only if capturing the empty board saves the
  // whole record. A capture that returned early on an empty board would lose it.
  record().bestscore = 44;  // unsaved until the next save
  record().SaveAllFruitState(std::vector<FakeFruit*>{});
  const PlayerGeneralData loaded = LoadedAfterRestart();
  EXPECT_TRUE(loaded.fruitForceStates.empty());
  EXPECT_EQ(loaded.bestscore, 44);
}

// The key of the list itself holds its element count, which has to fall from 3 to 1 along with the
// entries.
TEST_F(BoardSnapshotTest, ASmallerBoardReplacesTheStoredCount) {
  record().SaveAllFruitState(Board());
  record().SaveAllFruitState(std::vector<FakeFruit*>{&fruits[2]});
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerGeneralData_PlayerGeneralData_List`1_fruitForceStates"), 1);
  EXPECT_EQ(LoadedAfterRestart().fruitForceStates, (std::vector<FruitForceState>{StateOf(fruits[2])}));
}

TEST_F(BoardSnapshotTest, MissingEntriesAreSkipped) {
  // The null sits in the middle to show that it leaves no gap: three pointers give two entries,
  // with the fruit after the null moving up to index 1.
  const std::vector<const IFruitBody*> board = {&fruits[0], nullptr, &fruits[1]};
  record().SaveAllFruitState(board);
  EXPECT_EQ(record().fruitForceStates, (std::vector<FruitForceState>{StateOf(fruits[0]), StateOf(fruits[1])}));
}

TEST_F(BoardSnapshotTest, AnEntryIsStoredUnderTheElementKeyOfItsBoard) {
  record().SaveAllFruitState(Board());
  PlayerPrefs::Close();
  // An element's key is the list's key followed directly by the index, here 0. Each field then
  // adds the struct, its type and its name.
  const std::string entry = "PlayerGeneralData_PlayerGeneralData_List`1_fruitForceStates0";
  EXPECT_EQ(PlayerPrefs::GetString(entry + "_FruitForceState_E_FruitId_fruitId"), "Fruit_7");
  // Integers are stored shifted by kIntOffset, so the raw value differs from the stamp 3. The
  // list's count, by contrast, is read back unshifted.
  EXPECT_EQ(PlayerPrefs::GetInt(entry + "_FruitForceState_Int32_order"), 3 + PlayerPrefsDataMgr::kIntOffset);
  struct FloatEntry {
    const char* field;
    float value;
  };
  // The default of -99 tells a stored zero from a missing key; with a default of 0 the velocity
  // checks would pass even if nothing had been written.
  for (const FloatEntry& f : std::vector<FloatEntry>{{"fruitPositionX", 0.5f},
                                                     {"fruitPositionY", -2.25f},
                                                     {"fruitRotarion", 90.0f},
                                                     {"velocityX", 0.0f},
                                                     {"velocityY", 0.0f},
                                                     {"angularVelocity", 0.0f}})
    EXPECT_EQ(PlayerPrefs::GetFloat(entry + "_FruitForceState_Single_" + f.field, -99.0f), f.value) << f.field;
  GameDataMgr::Instance()->gamemode = GameDataMgr::kChallenge;
  record().SaveAllFruitState(Board());
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetString("PlayerGeneralData_PlayerGeneralData_List`1_fruitChallengeForceStates2"
                                   "_FruitForceState_E_FruitId_fruitId"),
            "Fruit_11");
}

TEST_F(BoardSnapshotTest, AnIncompleteStoredEntryLoadsItsMissingFieldsAsZero) {
  record().SaveAllFruitState(Board());
  PlayerPrefs::DeleteKey(
      "PlayerGeneralData_PlayerGeneralData_List`1_fruitForceStates1_FruitForceState_E_FruitId_fruitId");
  PlayerPrefs::DeleteKey(
      "PlayerGeneralData_PlayerGeneralData_List`1_fruitForceStates1_FruitForceState_Single_velocityY");
  // Two fields of entry 1 are now gone while the count is still 3, so the entry itself must load:
  // Fruit_2 becomes None, velocityY goes from -4 to 0, and the rest, such as velocityX 0.75,
  // stays.
  PlayerPrefs::Save();
  FruitForceState expected = StateOf(fruits[1]);
  expected.fruitId = E_FruitId::None;
  expected.velocityY = 0;
  EXPECT_EQ(LoadedAfterRestart().fruitForceStates[1], expected);
}

}  // namespace
