#pragma once
#include "Scripts/Game/Scene/BaseScene.h"

// The game: the battle panel, the music, the banner, and a battle started before entering ends.
class GameScene : public BaseScene {
 public:
  GameScene() : BaseScene(E_WatermelonScene::Game) {}
  // Entering the game signals nothing: no caller waits for it.
  void EnterScene(std::function<void()> action) override;
  void ExitScene() override;
};
