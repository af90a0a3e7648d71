#pragma once
#include <chrono>
#include <string>
#include <string_view>

namespace Platform {

// The key/value preference store: an int, a float or a string per key, in the file
// prefs.sqlite of the data folder (Application::persistentDataPath()).
//
// Every Set goes to an in-memory copy; Save() writes all changes since the last Save in one
// SQLite transaction, so a group of Sets followed by one Save lands whole or not at all, even
// when the process is killed halfway. A file SQLite finds damaged is kept aside and a fresh store
// started; a store locked by another program, or one that cannot be read, is left alone and never
// written in that run; one that was read but cannot be written (full disk, read-only folder) is
// written again by the next Save that can.
//
// The store opens on first use and follows the data folder: after SetPersistentDataPath the next
// call opens the store of the new folder (unsaved changes of the old one are dropped).
// Main thread only in the game; calls are serialised, so other threads do no harm.
class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";
  // How long opening or saving waits for another program's lock on the file.
  static constexpr std::chrono::milliseconds kDefaultBusyTimeout{3000};

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  // The stored value, or `defaultValue` when the key is absent. A key stored as another kind
  // gives the default and logs an error.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Makes every change since the last Save durable, in one transaction. On a write failure
  // the changes stay in memory and the next Save tries again.
  static void Save();

  // Closes the file and drops unsaved changes, as the end of the process would; the next call
  // opens the store again.
  static void Close();

  // The file of the store in the current data folder.
  static std::string FilePath();

  // Changes the lock wait for the connections opened from now on (tests shorten it).
  static void SetBusyTimeout(std::chrono::milliseconds timeout);
};

}  // namespace Platform
