#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Scripts/Framework/Singleton/BaseManager.h"
#include "Scripts/Game/Scene/BaseScene.h"

// The app's scene state machine: leaves the current scene, loads the next and enters it. One
// scene change at a time: a request made while one is under way is refused with a log line, so a
// button pressed on two frames in a row cannot leave a scene twice or enter one twice.
class WatermelonSceneMgr : public BaseManager<WatermelonSceneMgr> {
 public:
  // The scene the app is in, or is loading.
  E_WatermelonScene CurScene() const { return curScene ? curScene->Scene() : E_WatermelonScene::None; }
  void LoadScene(E_WatermelonScene scene, std::function<void()> cb = nullptr);

  // A scene change is under way: from LoadScene until the new scene has been entered.
  bool IsLoading() const { return isLoading; }
  // While a scene change is under way: logs that `request` is refused and returns true. What
  // would start another change, or act on a screen about to go, asks this first.
  bool RefuseWhileLoading(const std::string& request) const;

  // The scene left by the latest LoadScene.
  E_WatermelonScene LastScene = E_WatermelonScene::None;

 private:
  friend class BaseManager<WatermelonSceneMgr>;
  WatermelonSceneMgr();

  std::unique_ptr<BaseScene> curScene;
  // Set by LoadScene, cleared when the loaded scene is entered.
  bool isLoading = false;
};
