/*
 * Turns a scene id into the name its engine scene is loaded by; a value outside the enum gives its
 * number.
 */
#include "Scripts/Game/Scene/E_WatermelonScene.h"

std::string WatermelonSceneName(E_WatermelonScene scene) {
  switch (scene) {
    case E_WatermelonScene::None:
      return "None";
    case E_WatermelonScene::Entry:
      return "Entry";
    case E_WatermelonScene::Lobby:
      return "Lobby";
    case E_WatermelonScene::Game:
      return "Game";
  }
  return std::to_string(static_cast<int>(scene));
}
