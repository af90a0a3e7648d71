#pragma once
#include <string>

namespace Platform {

// Where the program and the player's data live on this machine.
class AppPaths {
 public:
  // The folder of the running executable.
  static std::string ExecutableDirectory();
  // $XDG_DATA_HOME/fruitstack, else ~/.local/share/fruitstack, else ./fruitstack-data.
  static std::string DefaultDataDirectory();
  // Makes the folder and its parents; false (and an error logged) when it cannot.
  static bool EnsureDirectory(const std::string& path);
};

}  // namespace Platform
