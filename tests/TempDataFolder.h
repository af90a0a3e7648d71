#pragma once
// A fresh data folder per test, so no two tests (or parallel test processes) share a store.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "Platform/Core/Application.h"
#include "Platform/Prefs/PlayerPrefs.h"

class TempDataFolder {
 public:
  TempDataFolder() {
    const std::filesystem::path base = std::filesystem::temp_directory_path() / "fruitstack-test-XXXXXX";
    std::string pattern = base.string();
    if (mkdtemp(pattern.data())) path_ = pattern;
    Platform::PlayerPrefs::Close();
  }
  ~TempDataFolder() {
    Platform::PlayerPrefs::Close();
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }
  // Makes it the app's data folder.
  void Use() const { Platform::Application::SetPersistentDataPath(path_); }

 private:
  std::string path_;
};
