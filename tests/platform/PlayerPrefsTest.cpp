/*
 * Tests the saved-preferences store both through its calls and through the SQLite file it leaves
 * on disk. The store is static and shared by the whole process, so each test points it at a
 * temporary folder and closes it to imitate a restart; the next access opens the file again. Tests
 * that plant or alter a file do so while the store is closed, then check the values read, the
 * errors logged and any file put aside. Obstacles such as a killed writer or a full disk are
 * staged in a forked child, whose log lines come back through a pipe.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "Platform/Prefs/PlayerPrefs.h"
#include "TempDataFolder.h"
#include "TestSupport.h"

namespace {

using Platform::PlayerPrefs;
namespace fs = std::filesystem;

// Reads in binary and keeps zero bytes. A file that is not there gives an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held before; the folder must already exist.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs SQL on a database file outside the store.
void RunSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // An ASSERT here leaves only this helper; the calling test carries on with the failure recorded.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // The message is allocated by SQLite and must be released by it; freeing null does nothing.
  sqlite3_free(error);
  sqlite3_close(db);
}

// Every row of the store's table as "key|kind|type of value|value".
std::vector<std::string> Rows(const std::string& path) {
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  // Opened for reading only, so looking at the store can neither create nor change it. A file that
  // cannot be opened gives no rows.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return rows;
  sqlite3_stmt* statement = nullptr;
  // typeof shows how SQLite really keeps the value, telling the integer 15 from the text '15'. The
  // ordering makes the result comparable with a fixed list.
  sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key", -1, &statement, nullptr);
  while (statement && sqlite3_step(statement) == SQLITE_ROW) {
    std::string row;
    for (int column = 0; column < 4; ++column) {
      // SQL NULL comes back as a null pointer and becomes an empty field. The text is taken up to
      // its first zero byte, so a key or value with one inside appears shortened, though its row
      // is still counted.
      const unsigned char* text = sqlite3_column_text(statement, column);
      row += (column ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "");
    }
    rows.push_back(row);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

// Gives each test its own folder and records the log. PlayerPrefs itself is static, so only the
// change of folder and Close separate one test's values from another's.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  PlayerPrefsTest() { folder.Use(); }
  // As a restart of the app: unsaved changes are gone, the file is read again.
  void Restart() { PlayerPrefs::Close(); }
  std::string StorePath() const { return folder.File("prefs.sqlite"); }
  // Searches the errors since the test began, so in a loop a match may stem from an earlier round;
  // compare counts as well where that matters.
  bool LoggedErrorContaining(const std::string& text) const {
    for (const std::string& line : log.errors())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  TempDataFolder folder;
  LogRecorder log;
};

TEST_F(PlayerPrefsTest, WhatWasSavedSurvivesARestartAndWhatWasNotIsGone) {
  PlayerPrefs::SetInt("score", 42);
  PlayerPrefs::SetFloat("angle", 1.5f);
  PlayerPrefs::SetString("name", "melon");
  PlayerPrefs::Save();
  // One changed key and one new key after the save: the restart must undo both, not just one kind
  // of change.
  PlayerPrefs::SetInt("score", 43);
  PlayerPrefs::SetInt("unsaved", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("score"), 43) << "reads see the writes before any save";
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("score"), 42);
  // 1.5 has an exact binary form, so plain equality is enough here.
  EXPECT_EQ(PlayerPrefs::GetFloat("angle"), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "melon");
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(PlayerPrefsTest, AbsentKeysGiveTheCallersDefault) {
  EXPECT_EQ(PlayerPrefs::GetInt("none", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("none", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("none", "dflt"), "dflt");
  // Without a default from the caller, an int reads as 0 and a string as empty.
  EXPECT_EQ(PlayerPrefs::GetInt("none"), 0);
  EXPECT_EQ(PlayerPrefs::GetString("none"), "");
  EXPECT_FALSE(PlayerPrefs::HasKey("none"));
  EXPECT_TRUE(log.errors().empty()) << "an absent key is no error";
}

TEST_F(PlayerPrefsTest, DeletionsAreDurableOnlyAfterSave) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  PlayerPrefs::Save();
  PlayerPrefs::DeleteKey("a");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  Restart();
  EXPECT_TRUE(PlayerPrefs::HasKey("a")) << "the deletion was not saved";
  // Deleted a second time because the restart brought the key back; this time the deletion is
  // saved.
  PlayerPrefs::DeleteKey("a");
  PlayerPrefs::Save();
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

  // The wipe and the later write go into one save, which must keep their order: if the wipe were
  // applied last, "after" would be lost.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("after", 9);
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::Save();
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
  EXPECT_EQ(PlayerPrefs::GetInt("after"), 9) << "a write after DeleteAll is kept";
}

TEST_F(PlayerPrefsTest, ReadingAnotherKindGivesTheDefaultAndLogsAnError) {
  PlayerPrefs::SetInt("int", 5);
  PlayerPrefs::SetFloat("float", 5.5f);
  // The string looks like a number, so a read that converted between kinds would return 5 instead
  // of the default.
  PlayerPrefs::SetString("string", "5");
  struct Case {
    const char* key;
    std::function<bool()> readsDefault;
  };
  // Each of the three kinds is read as the two others. The defaults differ from the stored values,
  // so a default cannot be mistaken for a converted value.
  const std::vector<Case> cases = {
      {"int", [] { return PlayerPrefs::GetFloat("int", -1.0f) == -1.0f; }},
      {"int", [] { return PlayerPrefs::GetString("int", "d") == "d"; }},
      {"float", [] { return PlayerPrefs::GetInt("float", -1) == -1; }},
      {"float", [] { return PlayerPrefs::GetString("float", "d") == "d"; }},
      {"string", [] { return PlayerPrefs::GetInt("string", -1) == -1; }},
      {"string", [] { return PlayerPrefs::GetFloat("string", -1.0f) == -1.0f; }},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_TRUE(cases[i].readsDefault()) << "case " << i;
    // Each misread logs exactly one error, so after case i there are i + 1. The last one must name
    // the key in quotes.
    ASSERT_EQ(log.errors().size(), i + 1) << "case " << i;
    EXPECT_NE(log.errors().back().find(std::string("\"") + cases[i].key + "\""), std::string::npos);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("int"), 5) << "the stored value is untouched";
}

TEST_F(PlayerPrefsTest, ValuesRoundTripExactlyThroughTheFile) {
  // Values that a conversion through text or a loose comparison could spoil: negative zero, a
  // fraction with no exact form, the smallest subnormal, the largest float, an infinity and NaN.
  // SQLite turns a NaN bound as a number into NULL, so that one needs care in storing.
  const std::vector<float> floats = {0.0f,
                                     -0.0f,
                                     1.0f / 3.0f,
                                     1e-45f,
                                     std::numeric_limits<float>::max(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN()};
  const std::vector<int> ints = {0, -1, INT_MIN, INT_MAX};
  // The fourth string is given its length, 10, because a plain literal would end at the zero byte.
  // The quoted one would break an SQL statement put together by joining text.
  const std::vector<std::string> strings = {
      "", "Fruit_3", "西瓜 🍉", std::string("nul\0inside", 10), "'); DROP TABLE prefs; --", std::string(100000, 'x')};
  for (size_t i = 0; i < floats.size(); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
  for (size_t i = 0; i < ints.size(); ++i) PlayerPrefs::SetInt("i" + std::to_string(i), ints[i]);
  for (size_t i = 0; i < strings.size(); ++i) PlayerPrefs::SetString("s" + std::to_string(i), strings[i]);
  PlayerPrefs::SetInt(strings[3], 77);  // keys are as free as values
  PlayerPrefs::Save();
  Restart();
  for (size_t i = 0; i < floats.size(); ++i) {
    // The default 123 is not among the stored values, so a key that was lost cannot pass
    // unnoticed.
    const float loaded = PlayerPrefs::GetFloat("f" + std::to_string(i), 123.0f);
    // NaN equals nothing, itself included, so it is tested by kind. The others are compared bit by
    // bit, since 0.0 == -0.0 would hide a lost sign.
    if (std::isnan(floats[i]))
      EXPECT_TRUE(std::isnan(loaded));
    else
      EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
  }
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(i)), ints[i]);
  for (size_t i = 0; i < strings.size(); ++i) EXPECT_EQ(PlayerPrefs::GetString("s" + std::to_string(i)), strings[i]);
  EXPECT_EQ(PlayerPrefs::GetInt(strings[3]), 77);
  // 7 floats, 4 ints, 6 strings and the extra key make 18 rows: no key has overwritten another.
  EXPECT_EQ(Rows(StorePath()).size(), floats.size() + ints.size() + strings.size() + 1);
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(PlayerPrefsTest, TheFileHasTheDocumentedSchema) {
  PlayerPrefs::SetInt("i", 15);
  PlayerPrefs::SetFloat("f", 0.5f);
  PlayerPrefs::SetString("s", "Fruit_7");
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::FilePath(), StorePath());
  // The rows come sorted by key, hence f, i, s, whatever the order of writing.
  EXPECT_EQ(Rows(StorePath()),
            (std::vector<std::string>{"f|float|real|0.5", "i|int|integer|15", "s|string|text|Fruit_7"}));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(StorePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  // SQLite keeps the text of the statement that made the table, so even a change of spacing in it
  // fails the comparison below.
  sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'prefs'", -1, &statement, nullptr);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
               "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

TEST_F(PlayerPrefsTest, TheStoreFollowsTheDataFolder) {
  PlayerPrefs::SetInt("where", 1);
  PlayerPrefs::Save();
  TempDataFolder other;
  other.Use();
  // No Close is called here: the store has to notice by itself that the data folder changed.
  EXPECT_FALSE(PlayerPrefs::HasKey("where"));
  PlayerPrefs::SetInt("where", 2);
  PlayerPrefs::Save();
  folder.Use();
  EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
  other.Use();
  EXPECT_EQ(PlayerPrefs::GetInt("where"), 2);
  // The second folder goes out of scope at the end of the test, so the path is set back to the
  // fixture's own.
  folder.Use();
}

TEST_F(PlayerPrefsTest, AMissingDataFolderIsMade) {
  // Three levels are missing at once, so making only the last one would not do.
  const std::string nested = folder.File("a/b/c");
  Platform::Application::SetPersistentDataPath(nested);
  PlayerPrefs::SetInt("x", 1);
  PlayerPrefs::Save();
  EXPECT_TRUE(fs::exists(nested + "/prefs.sqlite"));
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(PlayerPrefsTest, AnEmptyFileIsAFreshStoreNotADamagedOne) {
  // SQLite treats a file of zero length as an empty database, so this must neither be logged nor
  // put aside.
  WriteBytes(StorePath(), "");
  EXPECT_EQ(PlayerPrefs::GetInt("x", 3), 3);
  PlayerPrefs::SetInt("x", 4);
  PlayerPrefs::Save();
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("x"), 4);
  EXPECT_TRUE(log.errors().empty());
  EXPECT_FALSE(fs::exists(StorePath() + ".damaged-1"));
}

// A store file as a later or foreign program may have left it.
struct DamagedFile {
  // Names the case in the trace of a failure.
  const char* what;
  // Writes the damaged file at the given path; it is called once the folder has been emptied and
  // the store closed.
  std::function<void(const std::string& path)> make;
};

// Returns the bytes of a whole, valid store and removes its file, leaving the store closed. The
// caller must hold these bytes before planting its own files.
std::string SavedStoreBytes(const TempDataFolder& folder) {
  PlayerPrefs::Close();
  // The values alone come to 300 * 50 = 15,000 bytes, so the file spans several pages and can be
  // cut or spoiled beyond the first.
  for (int i = 0; i < 300; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(50, 'v'));
  PlayerPrefs::Save();
  PlayerPrefs::Close();  // checkpoints the log into the file
  std::string bytes = ReadBytes(folder.File("prefs.sqlite"));
  fs::remove(folder.File("prefs.sqlite"));
  return bytes;
}

TEST_F(PlayerPrefsTest, ADamagedFileIsKeptAsideAndAFreshStoreStarts) {
  const std::string good = SavedStoreBytes(folder);
  // The cases below cut and overwrite at 4096, so they need a file that goes well past that point.
  ASSERT_GT(good.size(), 8192u);
  std::string garbage(5000, '\0');
  // Fixed garbage with no random source: byte 0 is 13, byte 1 is (7919 + 13) % 251 = 151.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
  std::string flipped = good;
  // Leaves the first 4096 bytes alone, so the header still looks right and the damage lies only
  // further in.
  for (size_t i = 4096; i < flipped.size(); i += 97) flipped[i] = static_cast<char>(~flipped[i]);

  const std::vector<DamagedFile> cases = {
      {"garbage", [&](const std::string& p) { WriteBytes(p, garbage); }},
      {"text", [&](const std::string& p) { WriteBytes(p, "not a database at all\n"); }},
      {"cut inside the header", [&](const std::string& p) { WriteBytes(p, good.substr(0, 60)); }},
      {"a header no reader knows",
       [&](const std::string& p) {
         std::string bytes = good;
         bytes[19] = 3;  // the version needed to read the file
         WriteBytes(p, bytes);
       }},
      {"cut after the first page", [&](const std::string& p) { WriteBytes(p, good.substr(0, 4096)); }},
      {"cut in the middle", [&](const std::string& p) { WriteBytes(p, good.substr(0, good.size() / 2 + 100)); }},
      {"pages overwritten", [&](const std::string& p) { WriteBytes(p, flipped); }},
      {"other columns", [&](const std::string& p) { RunSql(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)"); }},
      {"another program's table", [&](const std::string& p) { RunSql(p, "CREATE TABLE data(key TEXT, value TEXT)"); }},
      {"a second table",
       [&](const std::string& p) {
         // The first table is exactly the store's own, so only the extra table marks the file as
         // foreign.
         RunSql(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value); CREATE TABLE t(x)");
       }},
  };
  for (const DamagedFile& damaged : cases) {
    SCOPED_TRACE(damaged.what);
    // Closed before the folder is cleared, so that no open connection still holds the file being
    // replaced.
    PlayerPrefs::Close();
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    damaged.make(StorePath());
    // Taken before the store is first touched, as the read below is what opens the file and moves
    // it aside.
    const std::string before = ReadBytes(StorePath());
    const size_t errorsBefore = log.errors().size();

    // key0 is in the bytes of the good store, so the default shows that nothing is salvaged from a
    // damaged one, even where parts of it are readable.
    EXPECT_EQ(PlayerPrefs::GetInt("key0", -1), -1);
    EXPECT_GT(log.errors().size(), errorsBefore) << "the damage is logged";
    EXPECT_TRUE(LoggedErrorContaining(StorePath() + ".damaged-1"));
    // Compared inside EXPECT_TRUE so that a failure does not print kilobytes of binary data.
    EXPECT_TRUE(ReadBytes(StorePath() + ".damaged-1") == before) << "kept as it was";

    PlayerPrefs::SetInt("fresh", 1);
    PlayerPrefs::Save();
    // The close makes the next read come from the new file and not from memory.
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1) << "the new store works";
  }
}

TEST_F(PlayerPrefsTest, ASecondDamagedFileDoesNotReplaceTheFirst) {
  WriteBytes(StorePath(), "first damaged file");
  // Called only to open the store, which is when the damaged file is found and moved; the answer
  // does not matter.
  PlayerPrefs::HasKey("x");
  Restart();
  // Overwrites the fresh store the first opening may have left, so a second damaged file meets a
  // name already taken: the number goes up to 2.
  WriteBytes(StorePath(), "second damaged file");
  PlayerPrefs::HasKey("x");
  EXPECT_EQ(ReadBytes(StorePath() + ".damaged-1"), "first damaged file");
  EXPECT_EQ(ReadBytes(StorePath() + ".damaged-2"), "second damaged file");
}

TEST_F(PlayerPrefsTest, AStaleWriteAheadLogMovesAsideWithItsFile) {
  WriteBytes(StorePath(), "damaged");
  // SQLite finds a log by the name of its database, so one left in place would sit beside the new
  // store. It has to move along under the matching name.
  WriteBytes(StorePath() + "-wal", "its log");
  PlayerPrefs::SetInt("x", 1);
  PlayerPrefs::Save();
  EXPECT_EQ(ReadBytes(StorePath() + ".damaged-1-wal"), "its log");
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
}

TEST_F(PlayerPrefsTest, RowsThatHoldNoValueOfTheirKindReadAsAbsent) {
  // The value column has no declared type, so SQLite keeps each value in the form it was inserted
  // in. 1099511627776 is 2 to the 40th, beyond a 32-bit int, and a TEXT primary key does admit
  // NULL in SQLite.
  RunSql(StorePath(),
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
         "INSERT INTO prefs VALUES ('good', 'int', 7), ('text as int', 'int', 'seven'), "
         "('too big', 'int', 1099511627776), ('blob as string', 'string', x'00ff'), "
         "('number as string', 'string', 5), ('text as float', 'float', 'x'), ('unknown kind', 'double', 1.5), "
         "(NULL, 'int', 1), ('whole float', 'float', 3)");
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 7);
  // SQLite may hold a whole number as an integer, so 3 under the kind float counts as a float and
  // not as a bad row.
  EXPECT_EQ(PlayerPrefs::GetFloat("whole float"), 3.0f);
  for (const char* key :
       {"text as int", "too big", "blob as string", "number as string", "text as float", "unknown kind"}) {
    // A bad row counts as absent, and its key is named in the log.
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_TRUE(LoggedErrorContaining(std::string("\"") + key + "\"")) << key;
  }
  EXPECT_FALSE(fs::exists(StorePath() + ".damaged-1")) << "bad rows do not make the file damaged";
  // The key already has a row in the file, so the save has to replace it and not merely insert.
  PlayerPrefs::SetInt("too big", 8);
  PlayerPrefs::Save();
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("too big"), 8) << "a write replaces the bad row";
}

TEST_F(PlayerPrefsTest, WithoutAWritableFolderValuesLiveInMemoryOnly) {
  WriteBytes(folder.File("plain-file"), "x");
  // A path below a plain file can never become a folder, whatever rights the user running the test
  // has.
  Platform::Application::SetPersistentDataPath(folder.File("plain-file") + "/sub");
  PlayerPrefs::SetInt("x", 5);
  EXPECT_EQ(PlayerPrefs::GetInt("x"), 5);
  // The value was readable a line earlier; the save is where the run must be told that it will not
  // last.
  PlayerPrefs::Save();
  EXPECT_FALSE(log.errors().empty());
  EXPECT_TRUE(LoggedErrorContaining("memory only"));
}

// A healthy store that cannot be opened as usual at start-up: the record it holds is never lost.
class UnopenableStore : public PlayerPrefsTest {
 protected:
  // A locked database is waited for until this time runs out; 20 ms keeps the tests with a lock
  // short.
  UnopenableStore() { PlayerPrefs::SetBusyTimeout(std::chrono::milliseconds(20)); }
  // The timeout is static and would otherwise carry over into the tests that follow.
  ~UnopenableStore() override { PlayerPrefs::SetBusyTimeout(PlayerPrefs::kDefaultBusyTimeout); }

  // The store holds best = 999. With `asTheGameLeavesIt` it is left as a game that exits without
  // closing it leaves it (its log and index beside it), else closed and whole in one file.
  void StoreTheRecord(bool asTheGameLeavesIt) {
    PlayerPrefs::Close();
    const auto save = [] {
      PlayerPrefs::SetInt("best", 999);
      PlayerPrefs::SetString("theme", "Fruit_3");
      PlayerPrefs::Save();
    };
    // An orderly close moves the log into the main file and removes it, which the assertion
    // confirms: tests that patch or copy the one file rely on that.
    if (!asTheGameLeavesIt) {
      save();
      PlayerPrefs::Close();
      ASSERT_FALSE(fs::exists(StorePath() + "-wal"));
      return;
    }
    // The child ends without closing the store, so the saved record remains in the log beside the
    // file.
    InChild(save);
    ASSERT_GT(fs::file_size(StorePath() + "-wal"), 0u) << "the record is in the log";
  }

  // Runs `body` in a child process (no connection crosses the fork) and returns the lines it
  // logged, in order.
  std::vector<std::string> InChild(const std::function<void()>& body) {
    // An SQLite connection must not be carried across a fork, so the store is closed first and the
    // child opens its own. Log lines are the only way back from the child: a failed EXPECT inside
    // the body would be lost with it.
    PlayerPrefs::Close();
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {"no pipe"};
    const pid_t child = fork();
    if (child == 0) {
      close(pipeFds[0]);
      // The child inherits the lines recorded so far; counting them first lets it send only its
      // own.
      const size_t linesBefore = log.lines().size();
      body();
      const std::vector<std::string> all = log.lines();
      const std::vector<std::string> lines(all.begin() + static_cast<std::ptrdiff_t>(linesBefore), all.end());
      std::string text;
      for (const std::string& line : lines) text += line + "\n";
      const bool written = write(pipeFds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
      // _exit runs no destructors, so the child neither closes the store nor cleans up the
      // temporary folder the parent still uses. Code 3 reports a write to the pipe that fell
      // short.
      _exit(written ? 0 : 3);  // as a kill would: no connection is closed
    }
    // The parent must drop its own copy of the writing end, or the read below would never see the
    // end of the data.
    close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    // Reads until the child has closed its end. This comes before waitpid, since a child with more
    // text than the pipe holds would block while the parent waited for it to exit.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed: " << status;
    std::vector<std::string> lines;
    // Cuts at each newline: "a\nb\n" gives two lines. A message with a newline inside would count
    // as two and upset tests that check the number.
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(text.substr(start, end - start));
    return lines;
  }

  // An empty folder whose store holds the record (StoreTheRecord).
  void StartOver(bool asTheGameLeavesIt) {
    // Closed first so that no connection is open on the files being removed.
    PlayerPrefs::Close();
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    StoreTheRecord(asTheGameLeavesIt);
  }

  // The lines of a ReadChangeAndSave on a store that can be read but not written now: one line
  // when opening, the record read, the failed save.
  static void ExpectReadButNotWritten(const std::vector<std::string>& lines, const std::string& why) {
    // Four lines exactly: the complaint on opening, the record, the failed save, the end mark. A
    // later save that failed as well would add a fifth, so this also proves that a second save
    // went through.
    ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
    // The reason is matched right after the bracket; an empty one accepts any reason.
    EXPECT_NE(lines[0].find("was read but cannot be written now (" + why), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "best 999");
    EXPECT_NE(lines[2].find("stay in memory for the next save"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[3], "first save done");
  }

  // The store as the next start finds it: best still 999, nothing put aside.
  void ExpectTheRecordKept() {
    // Forces the values to be read from disk, as memory could still hold them after a failed save.
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("best"), 999);
    EXPECT_EQ(PlayerPrefs::GetString("theme"), "Fruit_3");
    EXPECT_FALSE(fs::exists(StorePath() + ".damaged-1")) << "a healthy store is never put aside";
  }

  // What a run does when the store cannot be written: it reads the record (logging what it read),
  // changes a value, fails to save, and (once `allowWriting` has undone the obstacle) saves it
  // with the next save.
  static void ReadChangeAndSave(const std::function<void()>& allowWriting) {
    // The default -1 tells a record that could not be read from the stored 999.
    const int best = PlayerPrefs::GetInt("best", -1);
    Platform::Log::Info("best " + std::to_string(best));
    // A key other than the record's, so the record must come through this change untouched.
    PlayerPrefs::SetInt("moves", 7);
    PlayerPrefs::Save();
    Platform::Log::Info("first save done");
    // A null function counts as false, which leaves out the second save where the obstacle stays.
    if (allowWriting) {
      allowWriting();
      PlayerPrefs::Save();
    }
  }
};

TEST_F(UnopenableStore, ALockedStoreIsLeftToItsHolderAndKeepsTheRecord) {
  StoreTheRecord(false);
  // Another program holds the file exclusively, so not even reading is possible.
  sqlite3* other = nullptr;
  // A connection of its own, outside the store, plays the other program.
  ASSERT_EQ(sqlite3_open(StorePath().c_str(), &other), SQLITE_OK);
  // In exclusive locking mode the lock outlives the COMMIT and is held until the connection
  // closes. The new value 1000 later tells the holder's record from the 999 stored before.
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                         "UPDATE prefs SET value = 1000 WHERE key = 'best'; COMMIT",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);

  EXPECT_EQ(PlayerPrefs::GetInt("best", -1), -1) << "nothing could be read: the run starts from the defaults";
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_TRUE(LoggedErrorContaining("is locked by another program (database is locked)")) << log.errors()[0];
  // A dangerous value on purpose: if it ever reached the file, it would wipe out the record.
  PlayerPrefs::SetInt("best", 0);
  PlayerPrefs::Save();
  EXPECT_EQ(log.errors().size(), 2u) << "a save says the changes stay in memory";
  EXPECT_TRUE(LoggedErrorContaining("kept in memory only"));
  sqlite3_close(other);
  // The lock is gone now, yet this save must still be refused: the run began from defaults and
  // would overwrite values it has never seen.
  PlayerPrefs::Save();
  EXPECT_EQ(log.errors().size(), 3u) << "not even once the lock is gone: the run never read that store";

  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetInt("best"), 1000) << "the holder's record, untouched";
  EXPECT_FALSE(fs::exists(StorePath() + ".damaged-1"));
}

TEST_F(UnopenableStore, AStoreAnotherProgramWritesToIsReadAndSavedOnceItIsDone) {
  StoreTheRecord(false);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(StorePath().c_str(), &other), SQLITE_OK);
  // Takes the write lock without changing anything, so a save is blocked while reading goes on.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  EXPECT_EQ(PlayerPrefs::GetInt("best"), 999) << "readers are not blocked by a writer";
  EXPECT_TRUE(log.errors().empty());
  PlayerPrefs::SetInt("moves", 7);
  // Fails once the short busy timeout is over; the change to "moves" remains pending.
  PlayerPrefs::Save();
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_TRUE(LoggedErrorContaining("database is locked"));
  EXPECT_TRUE(LoggedErrorContaining("stay in memory for the next save"));
  // Ends the transaction and so frees the write lock.
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // Writes the pending change; the error count stays at 1, so this save succeeded silently.
  PlayerPrefs::Save();
  EXPECT_EQ(log.errors().size(), 1u);
  ExpectTheRecordKept();
  EXPECT_EQ(PlayerPrefs::GetInt("moves"), 7);
}

TEST_F(UnopenableStore, OnAFullDiskTheRecordIsReadAndSavedAgainWhenThereIsRoom) {
  // The file-size limit of a child process stands in for the full disk: no file may grow.
  for (const bool asTheGameLeavesIt : {false, true}) {
    SCOPED_TRACE(asTheGameLeavesIt ? "with its log" : "closed");
    StartOver(asTheGameLeavesIt);
    const std::vector<std::string> lines = InChild([] {
      // Going over the size limit normally kills the process with this signal. When it is ignored
      // the write fails with an error instead, which SQLite reports as a disk I/O error.
      signal(SIGXFSZ, SIG_IGN);
      rlimit limit{};
      getrlimit(RLIMIT_FSIZE, &limit);
      const rlim_t unlimited = limit.rlim_cur;
      // Only the soft limit goes to 0; the hard one is left as it was, so the soft limit can be
      // raised again later. It covers files but not pipes, so the child can still send its lines,
      // and it ends with the child.
      limit.rlim_cur = 0;
      setrlimit(RLIMIT_FSIZE, &limit);
      // The callback captures the limit by reference, which works because it runs before this call
      // returns.
      ReadChangeAndSave([&] {
        limit.rlim_cur = unlimited;
        setrlimit(RLIMIT_FSIZE, &limit);
      });
    });
    // The second save, with room, lands without a word.
    ExpectReadButNotWritten(lines, "disk I/O error");
    // The check runs in the parent, which has no such limit and opens the store from disk.
    ExpectTheRecordKept();
    EXPECT_EQ(PlayerPrefs::GetInt("moves"), 7) << "the save once there was room";
  }
}

TEST_F(UnopenableStore, InAReadOnlyFolderTheRecordIsReadAndTheFileLeftAlone) {
  // Root writes anywhere whatever the modes say, so the child drops to an unprivileged user first.
  for (const bool asTheGameLeavesIt : {false, true}) {
    SCOPED_TRACE(asTheGameLeavesIt ? "with its log" : "closed");
    StartOver(asTheGameLeavesIt);
    // Taken after the store is prepared and before the folder is locked, for the comparison at the
    // end.
    const std::string before = ReadBytes(StorePath());
    // Read and enter for everyone, write for no one: files can be opened, but none can be created
    // beside the store, its log included.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::vector<std::string> lines = InChild([&] {
      // The group is changed before the user, because a process that has given up root may no
      // longer change its group.
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return Platform::Log::Info("no user");
      // Proves that the folder really refuses new files. If it does not, the single line logged
      // here fails the count of four below instead of letting the test pass for nothing.
      if (::open((folder.path() + "/probe").c_str(), O_CREAT | O_WRONLY, 0644) >= 0)
        return Platform::Log::Info("the folder is writable");
      ReadChangeAndSave(nullptr);
    });
    // The owner gets write access back, without which the next round could not empty the folder.
    fs::permissions(folder.path(), fs::perms::owner_all, fs::perm_options::add);
    ExpectReadButNotWritten(lines, "");
    EXPECT_EQ(ReadBytes(StorePath()), before) << "the file is as it was";
    ExpectTheRecordKept();
  }
}

TEST_F(UnopenableStore, AHeaderThatAllowsOnlyReadingIsNoDamage) {
  // Byte 18 of the file is the version needed to write it: above 2, SQLite reads it but will not
  // write it, nor switch it to the write-ahead log (byte 19 is the version needed to read it).
  for (const auto& [writeVersion, readVersion] : std::vector<std::pair<char, char>>{{3, 1}, {3, 2}, {char(200), 2}}) {
    // Through unsigned char, so that the value 200 is not shown as a negative number where char is
    // signed.
    SCOPED_TRACE(std::to_string(static_cast<unsigned char>(writeVersion)) + "/" + std::to_string(readVersion));
    // Closed and whole in one file, so changing two bytes of that file is enough and no log
    // overrides them.
    StartOver(false);
    std::string bytes = ReadBytes(StorePath());
    bytes[18] = writeVersion;
    bytes[19] = readVersion;
    WriteBytes(StorePath(), bytes);
    // Counted afresh in each round, as the recorder keeps the errors of earlier rounds and of the
    // check at their end.
    const size_t errorsBefore = log.errors().size();
    ReadChangeAndSave(nullptr);
    EXPECT_TRUE(log.Contains("best 999"));
    EXPECT_EQ(log.errors().size(), errorsBefore + 2) << "one line when opening, one for the failed save";
    EXPECT_TRUE(LoggedErrorContaining("was read but cannot be written now"));
    // Neither opening nor the failed save may touch the file, not even to put its header right.
    EXPECT_EQ(ReadBytes(StorePath()), bytes);
    ExpectTheRecordKept();
  }
}

TEST_F(UnopenableStore, AJournalLeftByAKilledWriterIsRolledBackNotTakenForDamage) {
  // A writer in the rollback-journal mode (a tool's, or the switch of a new file to the log) died
  // after some of its pages had reached the file: only SQLite's rollback makes it whole again.
  for (const bool filling : {true, false}) {
    SCOPED_TRACE(filling ? "a store being filled" : "a store being created");
    PlayerPrefs::Close();
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    if (filling) {
      StoreTheRecord(false);
      // Takes the closed store out of write-ahead mode, so the child's transaction uses a rollback
      // journal.
      RunSql(StorePath(), "PRAGMA journal_mode=DELETE");
    }
    InChild([&] {
      sqlite3* db = nullptr;
      sqlite3_open(StorePath().c_str(), &db);
      // With no store yet, the child also creates the table within the transaction, so undoing it
      // leaves an empty database.
      const std::string create = filling ? "" : "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value); ";
      // A cache of one page cannot hold 2000 rows of 100 characters, about 200 KB, so changed
      // pages reach the file before any commit. There is no COMMIT: the child exits with the
      // transaction open and leaves the journal behind. The last update sets the record to 0, so
      // reading 999 later proves that the rollback took place.
      sqlite3_exec(db,
                   ("PRAGMA cache_size=1; BEGIN; " + create +
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                    "INSERT INTO prefs SELECT 'filler' || i, 'string', printf('%0100d', i) FROM n; "
                    "UPDATE prefs SET value = 0 WHERE key = 'best'")
                       .c_str(),
                   nullptr, nullptr, nullptr);
    });
    // These two checks guard the setup: without pages in the file and a journal beside it, the
    // reads below would prove nothing.
    ASSERT_GT(fs::file_size(StorePath()), 0u) << "pages reached the file";
    ASSERT_GT(fs::file_size(StorePath() + "-journal"), 0u) << "a hot journal is left";
    EXPECT_EQ(PlayerPrefs::GetInt("best", -1), filling ? 999 : -1);
    // The filler rows were never committed, so none may be visible.
    EXPECT_FALSE(PlayerPrefs::HasKey("filler1"));
    // The message after the check is only evaluated on failure, when there is an error to take
    // from the list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    EXPECT_FALSE(fs::exists(StorePath() + ".damaged-1"));
    // The store must also be writable after the rollback; the close makes the value come from the
    // file.
    PlayerPrefs::SetInt("after", 1);
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
  }
}

TEST_F(PlayerPrefsTest, AHalfMadeNewStoreIsMadeAgain) {
  // A new store is made under a temporary name and renamed into place; a kill leaves the
  // temporary file behind, never a half-made store.
  const std::string temporary = StorePath() + ".new";
  WriteBytes(temporary, "half made");
  // A leftover journal could be taken by SQLite as belonging to a new file of the same name, so it
  // has to go together with the half-made file.
  WriteBytes(temporary + "-journal", "its journal");
  // There is no store yet, so this run has to make one under the very name the leftovers occupy.
  PlayerPrefs::SetInt("x", 1);
  PlayerPrefs::Save();
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
  EXPECT_FALSE(fs::exists(temporary));
  EXPECT_FALSE(fs::exists(temporary + "-journal"));
  EXPECT_TRUE(log.errors().empty());

  // Beside a store that is there, it changes nothing.
  WriteBytes(temporary, "half made");
  // This time a finished store exists, so it is opened as it is, and the leftover must cause
  // neither a loss nor an error.
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
  EXPECT_TRUE(log.errors().empty());
}

}  // namespace
