#pragma once
#include <functional>

#include "Scripts/Game/Scene/E_WatermelonScene.h"

// What entering and leaving one scene of the app does.
class BaseScene {
 public:
  explicit BaseScene(E_WatermelonScene scene) : scene(scene) {}
  virtual ~BaseScene() = default;

  E_WatermelonScene Scene() const { return scene; }
  // `action` (may be empty) runs once the scene has been entered.
  virtual void EnterScene(std::function<void()> action) { (void)action; }
  virtual void ExitScene() {}

 private:
  E_WatermelonScene scene;
};
