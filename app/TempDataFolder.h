#pragma once
#include <string>

// A fresh, empty data folder under the system's temporary folder, removed with everything in it
// when this goes: a bot's games never touch the player's own record.
class TempDataFolder {
 public:
  TempDataFolder();
  ~TempDataFolder();
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  // Empty when the folder could not be made.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
