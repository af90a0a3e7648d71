#pragma once
#include <string>
#include <string_view>

#include "Platform/Core/AsyncOperation.h"

namespace Platform {

// Loads the scenes registered with the world, by name.
class SceneManager {
 public:
  // Replaces the active scene at once; an unknown name logs an error and changes nothing.
  static bool LoadScene(std::string_view name);
  // Replaces it over the next frames; an unknown name logs an error and returns null.
  static AsyncOperationPtr LoadSceneAsync(std::string_view name);
  static const std::string& activeSceneName();
};

}  // namespace Platform
