/*
 * Ties a temporary folder's life to an object's.
 */
#include "TempDataFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

TempDataFolder::TempDataFolder() {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) return;
  std::string pattern = (base / "fruitstack-bot-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so `pattern` then holds the real name.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TempDataFolder::~TempDataFolder() {
  if (path_.empty()) return;
  std::error_code error;
  // Failure is ignored, as a destructor must not throw.
  std::filesystem::remove_all(path_, error);
}
