#pragma once
#include "Scripts/Game/Scene/BaseScene.h"

// The lobby: the main panel, the banner, and the one-time import on the first start.
class LobbyScene : public BaseScene {
 public:
  LobbyScene() : BaseScene(E_WatermelonScene::Lobby) {}
  void EnterScene(std::function<void()> action) override;
  void ExitScene() override;
};
