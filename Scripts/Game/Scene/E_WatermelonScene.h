#pragma once
#include <string>

// The app's scenes; each id's name is also its engine scene's name.
enum class E_WatermelonScene : int {
  None = 0,
  Entry = 1,
  Lobby = 2,
  Game = 3,
};

std::string WatermelonSceneName(E_WatermelonScene scene);
