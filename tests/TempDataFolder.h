#pragma once
// Temporary folders for tests: made fresh under the system's temporary folder, so no two tests
// (or parallel test processes) share one, and removed with everything in them when they go.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "Platform/Core/Application.h"
#include "Platform/Prefs/PlayerPrefs.h"

// A fresh, empty folder named `prefix`-XXXXXX.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix = "fruitstack-test") {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return;
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Empty when the folder could not be made.
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

 private:
  std::string path_;
};

// A data folder per test: the preference store is closed when it comes and when it goes, so no
// store outlives the folder it was opened in.
class TempDataFolder : public ScratchFolder {
 public:
  TempDataFolder() { Platform::PlayerPrefs::Close(); }
  ~TempDataFolder() { Platform::PlayerPrefs::Close(); }

  // Makes it the app's data folder.
  void Use() const { Platform::Application::SetPersistentDataPath(path()); }
};
