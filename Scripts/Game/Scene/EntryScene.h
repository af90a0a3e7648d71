#pragma once
#include "Scripts/Game/Scene/BaseScene.h"

// The first scene: nothing to set up, it stands for the scene the app starts in.
class EntryScene : public BaseScene {
 public:
  EntryScene() : BaseScene(E_WatermelonScene::Entry) {}
  void EnterScene(std::function<void()> action) override {
    if (action) action();
  }
};
