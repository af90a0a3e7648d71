#pragma once
#include <functional>
#include <memory>

#include "Scripts/Framework/Singleton/BaseManager.h"
#include "Scripts/Game/Scene/BaseScene.h"

// The app's scene state machine: leaves the current scene, loads the next and enters it.
class WatermelonSceneMgr : public BaseManager<WatermelonSceneMgr> {
 public:
  // The scene the app is in, or is loading.
  E_WatermelonScene CurScene() const { return curScene ? curScene->Scene() : E_WatermelonScene::None; }
  void LoadScene(E_WatermelonScene scene, std::function<void()> cb = nullptr);

  // The scene left by the latest LoadScene.
  E_WatermelonScene LastScene = E_WatermelonScene::None;

 private:
  friend class BaseManager<WatermelonSceneMgr>;
  WatermelonSceneMgr();

  std::unique_ptr<BaseScene> curScene;
};
