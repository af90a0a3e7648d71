/*
 * Tests the player's record and its path to the preference store: defaults, key names and
 * encodings, repair of bad values, and which operations save at once. Tests write through the
 * record or put raw keys into PlayerPrefs, then close the store and load a new record, as a
 * restart would. The fixture gives each test a data folder and resets the shared GameDataMgr
 * record, since that singleton outlives a test. The last tests cover the manager's load, save and
 * delete, the JSON form, and a store locked by another connection at start-up.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Prefs/PlayerPrefs.h"
#include "Scripts/Framework/Data/PlayerPrefsDataMgr.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Data/PlayerGeneralData.h"
#include "Scripts/Game/Data/RecordToJson.h"
#include "TempDataFolder.h"
#include "TestSupport.h"

namespace {

using Platform::PlayerPrefs;
// Integer fields are stored with this offset added, so a best score of 1234 is kept as 1234 +
// kOffset. Booleans, list counts and list entries are stored without it.
constexpr int kOffset = PlayerPrefsDataMgr::kIntOffset;
// The type name and field name follow this prefix, as in
// PlayerGeneralData_PlayerGeneralData_Int32_bestscore. Players' stored data depends on these exact
// strings, so renaming a field or type loses its saved value.
const std::string kPrefix = "PlayerGeneralData_PlayerGeneralData_";

class PlayerRecordTest : public ::testing::Test {
 protected:
  PlayerRecordTest() {
    folder.Use();
    GameDataMgr::Instance()->generalData = PlayerGeneralData();
    GameDataMgr::Instance()->gamemode = GameDataMgr::kClassic;
  }
  // What the next start of the app would load.
  static PlayerGeneralData LoadedAfterRestart() {
    // Closing first makes the load go back to the file, so a change that was never saved does not
    // show up in the result.
    PlayerPrefs::Close();
    PlayerGeneralData record;
    record.Load();
    return record;
  }
  bool LoggedErrorContaining(const std::string& text) const {
    for (const std::string& line : log.errors())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  TempDataFolder folder;
  LogRecorder log;
};

TEST_F(PlayerRecordTest, AFirstStartHasTheStartingGifts) {
  const PlayerGeneralData record = LoadedAfterRestart();
  EXPECT_EQ(record.shakepropnum, 3);
  EXPECT_EQ(record.bestscore, 0);
  // True means locked. A new player has themes 0, 1 and 8 and backgrounds 0 to 3 open.
  EXPECT_EQ(record.themeLockList, (std::vector<bool>{false, false, true, true, true, true, true, true, false, true}));
  EXPECT_EQ(record.bgLockList,
            (std::vector<bool>{false, false, false, false, true, true, true, true, true, true, true}));
  EXPECT_TRUE(record.isMusic && record.isSound && record.isShake);
  EXPECT_EQ(record.newFruitId, E_FruitId::None);
  // An empty store is a normal first start, so missing keys must not be logged as errors.
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(PlayerRecordTest, TheFieldTableListsThe22FieldsInDeclarationOrder) {
  std::vector<std::string> names;
  // The names are compared as a whole list, so a field that is added, renamed or moved fails here
  // until the expected list is changed with it.
  for (const auto& field : PlayerGeneralData::Fields().fields()) names.push_back(field.name());
  EXPECT_EQ(names, (std::vector<std::string>{"isLoadOldData",
                                             "backgroundid",
                                             "themeid",
                                             "bestscore",
                                             "watermelonnum",
                                             "curGameScore",
                                             "normalGameScore",
                                             "challengeGameScore",
                                             "shakepropnum",
                                             "themeLockList",
                                             "bgLockList",
                                             "fruitForceStates",
                                             "fruitChallengeForceStates",
                                             "newFruitId",
                                             "newFruitChallengeId",
                                             "isLoadGuide",
                                             "isMusic",
                                             "isSound",
                                             "isShake",
                                             "seeswaAngle",
                                             "seeswaAngularVelocity",
                                             "hassavedata"}));
}

TEST_F(PlayerRecordTest, FieldsAreStoredUnderTheirKeysWithTheirEncodings) {
  PlayerGeneralData record;
  record.bestscore = 1234;
  record.normalGameScore = 56;
  record.isMusic = false;
  record.newFruitChallengeId = E_FruitId::Fruit_7;
  record.seeswaAngle = 12.5f;
  record.Save();
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetInt(kPrefix + "Int32_bestscore"), 1234 + kOffset);
  EXPECT_EQ(PlayerPrefs::GetInt(kPrefix + "Int32_normalGameScore"), 56 + kOffset);
  // The default of -1 tells a missing key from a stored 0. With the usual default of 0, a music
  // flag that was never written would look like one saved as off.
  EXPECT_EQ(PlayerPrefs::GetInt(kPrefix + "Boolean_isMusic", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(kPrefix + "Boolean_isSound", -1), 1);
  // Enums are stored by name, so renaming an enumerator would break saved records. The value None
  // is written out as well, not skipped.
  EXPECT_EQ(PlayerPrefs::GetString(kPrefix + "E_FruitId_newFruitChallengeId"), "Fruit_7");
  EXPECT_EQ(PlayerPrefs::GetString(kPrefix + "E_FruitId_newFruitId"), "None");
  EXPECT_EQ(PlayerPrefs::GetFloat(kPrefix + "Single_seeswaAngle"), 12.5f);
  // A list keeps its count under the bare key and its entries under the key followed by the index.
  // Theme 2 is locked by default, so themeLockList2 holds 1. An empty list still writes its count
  // of 0.
  EXPECT_EQ(PlayerPrefs::GetInt(kPrefix + "List`1_themeLockList", -1), 10);
  EXPECT_EQ(PlayerPrefs::GetInt(kPrefix + "List`1_themeLockList2", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(kPrefix + "List`1_bgLockList", -1), 11);
  EXPECT_EQ(PlayerPrefs::GetInt(kPrefix + "List`1_fruitForceStates", -1), 0);
}

TEST_F(PlayerRecordTest, MissingKeysReadAsTheFieldDefaults) {
  PlayerGeneralData record;
  // Both values differ from the defaults of 3 and 0, so getting the defaults back proves that they
  // came from the missing keys and not from the save.
  record.shakepropnum = 9;
  record.bestscore = 70;
  record.Save();
  PlayerPrefs::DeleteKey(kPrefix + "Int32_shakepropnum");
  PlayerPrefs::DeleteKey(kPrefix + "Int32_bestscore");
  PlayerPrefs::Save();
  const PlayerGeneralData loaded = LoadedAfterRestart();
  EXPECT_EQ(loaded.shakepropnum, 3);
  EXPECT_EQ(loaded.bestscore, 0);
}

// Which operations reach the store at once, and which wait for the next save.
TEST_F(PlayerRecordTest, EachOperationSavesOrNotAsTheGameNeeds) {
  // Each case prepares a record with start, which is saved, then runs act on it. The flag saves
  // tells whether act must write the store by itself, and changed recognises its effect in memory
  // and, for saving cases, after a restart.
  struct Case {
    const char* what;
    std::function<void(PlayerGeneralData&)> start;
    std::function<void(PlayerGeneralData&)> act;
    bool saves;
    std::function<bool(const PlayerGeneralData&)> changed;
  };
  const auto none = [](PlayerGeneralData&) {};
  // The Set calls also select the item and save, while the Unlock calls leave themeid or
  // backgroundid at 0 and do not save. Shake props stay within 0 and INT_MAX: 0 - 1 gives 0, and
  // INT_MAX + 1 stays INT_MAX. A score saves when it beats the best, so 50 over 0 is written but 5
  // against 5 is not.
  const std::vector<Case> cases = {
      {"SetThemeLockList", none, [](PlayerGeneralData& r) { r.SetThemeLockList(4); }, true,
       [](const PlayerGeneralData& r) { return !r.themeLockList[4] && r.themeid == 4; }},
      {"UnlockThemeLockList", none, [](PlayerGeneralData& r) { r.UnlockThemeLockList(4); }, false,
       [](const PlayerGeneralData& r) { return !r.themeLockList[4] && r.themeid == 0; }},
      {"SetBgLockList", none, [](PlayerGeneralData& r) { r.SetBgLockList(10); }, true,
       [](const PlayerGeneralData& r) { return !r.bgLockList[10] && r.backgroundid == 10; }},
      {"UnlockBgLockList", none, [](PlayerGeneralData& r) { r.UnlockBgLockList(10); }, false,
       [](const PlayerGeneralData& r) { return !r.bgLockList[10] && r.backgroundid == 0; }},
      {"ChangeShakePropNum(+1)", none, [](PlayerGeneralData& r) { r.ChangeShakePropNum(1); }, true,
       [](const PlayerGeneralData& r) { return r.shakepropnum == 4; }},
      {"ChangeShakePropNum(-1) at 0", [](PlayerGeneralData& r) { r.shakepropnum = 0; },
       [](PlayerGeneralData& r) { r.ChangeShakePropNum(-1); }, true,
       [](const PlayerGeneralData& r) { return r.shakepropnum == 0; }},
      {"ChangeShakePropNum(+1) at the int limit", [](PlayerGeneralData& r) { r.shakepropnum = INT_MAX; },
       [](PlayerGeneralData& r) { r.ChangeShakePropNum(1); }, true,
       [](const PlayerGeneralData& r) { return r.shakepropnum == INT_MAX; }},
      {"SaveCurScore above the best", none, [](PlayerGeneralData& r) { r.SaveCurScore(50); }, true,
       [](const PlayerGeneralData& r) { return r.bestscore == 50 && r.curGameScore == 50; }},
      {"SaveCurScore equal to the best", [](PlayerGeneralData& r) { r.bestscore = 5; },
       [](PlayerGeneralData& r) { r.SaveCurScore(5); }, false,
       [](const PlayerGeneralData& r) { return r.curGameScore == 5; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerGeneralData record;
    c.start(record);
    record.Save();
    // The marker is set after the first save, so it can reach the store only if act saves the
    // whole record. This detects a save even where act leaves its own field unchanged, as with -1
    // at 0 props.
    record.watermelonnum = 77;  // an unsaved change: it reaches the store with the next save
    c.act(record);
    EXPECT_TRUE(c.changed(record)) << "in memory";
    const PlayerGeneralData loaded = LoadedAfterRestart();
    // Compares two booleans, so a case fails both when an expected save is missing and when an
    // unexpected one happens.
    EXPECT_EQ(loaded.watermelonnum == 77, c.saves) << "after a restart";
    if (c.saves) {
      EXPECT_TRUE(c.changed(loaded));
    }
    // Clears the keys so that the next case does not load the marker or values of this one.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
  }
}

TEST_F(PlayerRecordTest, DamagedValuesAreBroughtBackIntoTheirRanges) {
  struct Case {
    const char* key;
    // The raw stored number. For Int32 keys it includes the offset, so -5 + kOffset is read back
    // as -5.
    int stored;
    std::function<bool(const PlayerGeneralData&)> loadsAs;
  };
  // A list count that does not fit must still give a full list: 3 or 0 without entries yields the
  // default locks, and INT_MAX yields 10 entries, not a huge allocation. Theme 57 is outside 0 to
  // 9 and background -1 is below 0, so both fall back to 0; -5 props become 0.
  const std::vector<Case> cases = {
      {"List`1_themeLockList", 3,
       [](const PlayerGeneralData& r) { return r.themeLockList == PlayerGeneralData().themeLockList; }},
      {"List`1_themeLockList", INT_MAX, [](const PlayerGeneralData& r) { return r.themeLockList.size() == 10; }},
      {"List`1_bgLockList", 0,
       [](const PlayerGeneralData& r) { return r.bgLockList == PlayerGeneralData().bgLockList; }},
      {"Int32_themeid", 57 + kOffset, [](const PlayerGeneralData& r) { return r.themeid == 0; }},
      {"Int32_backgroundid", -1 + kOffset, [](const PlayerGeneralData& r) { return r.backgroundid == 0; }},
      {"Int32_shakepropnum", -5 + kOffset, [](const PlayerGeneralData& r) { return r.shakepropnum == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The log collects errors across all cases, so each case has to add to the count to show that
    // its own repair was reported.
    const size_t errorsBefore = log.errors().size();
    PlayerPrefs::SetInt(kPrefix + c.key, c.stored);
    PlayerPrefs::Save();
    const PlayerGeneralData loaded = LoadedAfterRestart();
    EXPECT_TRUE(c.loadsAs(loaded));
    EXPECT_GT(log.errors().size(), errorsBefore);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
  }
}

TEST_F(PlayerRecordTest, ALockListShorterInTheStoreKeepsItsStoredEntries) {
  // The store claims 3 entries but holds just entry 2. That entry replaces the default lock,
  // entries 0 and 1 have no key and read as their defaults, and entries 3 to 9 are filled from the
  // default list.
  PlayerPrefs::SetInt(kPrefix + "List`1_themeLockList", 3);
  PlayerPrefs::SetInt(kPrefix + "List`1_themeLockList2", 0);  // theme 2 unlocked
  PlayerPrefs::Save();
  const PlayerGeneralData loaded = LoadedAfterRestart();
  EXPECT_EQ(loaded.themeLockList, (std::vector<bool>{false, false, false, true, true, true, true, true, false, true}));
}

TEST_F(PlayerRecordTest, GameDataMgrLoadsOnceSavesAndDeletes) {
  GameDataMgr& mgr = *GameDataMgr::Instance();
  PlayerGeneralData stored;
  stored.bestscore = 321;
  stored.Save();

  mgr.LoadAllData();
  EXPECT_EQ(mgr.generalData.bestscore, 321);
  EXPECT_TRUE(log.Contains("Game data loading completed."));
  // A value that differs from the stored 321 shows whether the second call reads the store again,
  // which would throw away unsaved progress.
  mgr.generalData.bestscore = 1;
  mgr.LoadAllData();
  EXPECT_EQ(mgr.generalData.bestscore, 1) << "the second call leaves the record";

  mgr.generalData.watermelonnum = 8;
  mgr.SaveAllData();
  EXPECT_TRUE(log.Contains("Game data is saved."));
  EXPECT_EQ(LoadedAfterRestart().watermelonnum, 8);

  mgr.DeleteAllData();
  // The store is closed so that HasKey looks at what the deletion left in the file.
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey(kPrefix + "Int32_watermelonnum"));
  EXPECT_EQ(LoadedAfterRestart().shakepropnum, 3);
}

TEST_F(PlayerRecordTest, TheRecordAsJsonHasEveryFieldUnderItsName) {
  PlayerGeneralData record;
  record.bestscore = 9;
  record.newFruitId = E_FruitId::Fruit_3;
  FruitForceState fruit;
  fruit.fruitId = E_FruitId::Fruit_11;
  fruit.order = 4;
  fruit.fruitPositionX = 1.5f;
  record.fruitForceStates = {fruit};
  const nlohmann::json json = RecordToJson(record);
  // The same 22 fields as in the field table, so a field missing from the JSON is noticed even
  // when its value is not checked here.
  EXPECT_EQ(json.size(), 22u);
  EXPECT_EQ(json["bestscore"], 9);
  EXPECT_EQ(json["isMusic"], true);
  EXPECT_EQ(json["newFruitId"], "Fruit_3");
  EXPECT_EQ(json["newFruitChallengeId"], "None");
  EXPECT_EQ(json["themeLockList"].size(), 10u);
  // An empty list becomes an empty array, not null, and fields left at zero are still written in
  // each fruit. The key fruitRotarion is spelled as in the struct.
  EXPECT_EQ(json["fruitChallengeForceStates"], nlohmann::json::array());
  EXPECT_EQ(json["fruitForceStates"], nlohmann::json::array({{{"fruitId", "Fruit_11"},
                                                              {"order", 4},
                                                              {"fruitPositionX", 1.5},
                                                              {"fruitPositionY", 0.0},
                                                              {"fruitRotarion", 0.0},
                                                              {"velocityX", 0.0},
                                                              {"velocityY", 0.0},
                                                              {"angularVelocity", 0.0}}}));
}

TEST_F(PlayerRecordTest, ARecordLockedByAnotherProgramAtStartUpIsNotOverwrittenByThatRun) {
  PlayerGeneralData saved;
  saved.bestscore = 999;
  saved.Save();
  // The connection is closed so that the other one can take the lock, and the short busy timeout
  // keeps the failing calls below from waiting long.
  PlayerPrefs::Close();
  PlayerPrefs::SetBusyTimeout(std::chrono::milliseconds(20));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(PlayerPrefs::FilePath().c_str(), &other), SQLITE_OK);
  // In SQLite's exclusive locking mode the file lock is kept after COMMIT until the connection
  // closes. The DELETE matches no row, so the record itself is untouched.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM prefs WHERE 0; COMMIT",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);

  GameDataMgr::Instance()->LoadAllData();
  EXPECT_EQ(GameDataMgr::Instance()->generalData.bestscore, 0) << "the run starts from the defaults";
  // The first save runs while the file is locked, the second after the lock is gone. The second is
  // the dangerous one: the write could succeed, yet the defaults in memory must not replace the
  // stored 999.
  GameDataMgr::Instance()->SaveAllData();
  sqlite3_close(other);
  GameDataMgr::Instance()->SaveAllData();
  // The timeout is static state and would carry over into later tests.
  PlayerPrefs::SetBusyTimeout(PlayerPrefs::kDefaultBusyTimeout);
  EXPECT_EQ(LoadedAfterRestart().bestscore, 999) << "the next start finds the record whole";
}

}  // namespace
