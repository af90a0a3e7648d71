/*
 * Locates the executable's folder through Linux's /proc and the data folder through environment
 * variables, and creates a folder on request.
 */
#include "Platform/Host/AppPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "Platform/Core/Log.h"

namespace Platform {

std::string AppPaths::ExecutableDirectory() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // Falls back to the working directory; if that cannot be read either, the result is empty.
  if (error) return std::filesystem::current_path(error).string();
  return exe.parent_path().string();
}

std::string AppPaths::DefaultDataDirectory() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/fruitstack";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/fruitstack";
  return "./fruitstack-data";
}

bool AppPaths::EnsureDirectory(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error || !std::filesystem::is_directory(path, error)) {
    Log::Error("Cannot use the data folder '" + path + "': " + error.message());
    return false;
  }
  return true;
}

}  // namespace Platform
