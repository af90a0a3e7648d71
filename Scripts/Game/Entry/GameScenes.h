#pragma once

namespace Platform {
class World;
}

// The app's engine scenes, "Entry", "Lobby" and "Game", registered with the world.
class GameScenes {
 public:
  static void Register(Platform::World& world);
  // Registers the scenes and loads "Entry", which starts the app.
  static void Boot(Platform::World& world);
};
