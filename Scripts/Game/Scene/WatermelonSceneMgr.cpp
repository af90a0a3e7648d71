/*
 * Runs a scene change in two halves: LoadScene leaves the current scene, puts the next scene
 * object in place and starts the load, and the load's callback enters it. In between isLoading is
 * set and CurScene already names the new scene.
 */
#include "Scripts/Game/Scene/WatermelonSceneMgr.h"

#include "Platform/Core/Log.h"
#include "Scripts/Framework/Scene/SceneMgr.h"
#include "Scripts/Game/Scene/EntryScene.h"
#include "Scripts/Game/Scene/GameScene.h"
#include "Scripts/Game/Scene/LobbyScene.h"

WatermelonSceneMgr::WatermelonSceneMgr() : curScene(std::make_unique<EntryScene>()) {}

bool WatermelonSceneMgr::RefuseWhileLoading(const std::string& request) const {
  if (!isLoading) return false;
  Platform::Log::Info(request + " refused: the " + WatermelonSceneName(CurScene()) + " Scene is still loading");
  return true;
}

void WatermelonSceneMgr::LoadScene(E_WatermelonScene scene, std::function<void()> cb) {
  if (scene == E_WatermelonScene::None) return;  // not a scene anybody asks for
  if (RefuseWhileLoading("LoadScene " + WatermelonSceneName(scene))) return;
  // Read before the switch below replaces curScene, because LastScene and the exit log line both
  // name the old scene.
  const E_WatermelonScene left = CurScene();
  LastScene = left;
  if (curScene) curScene->ExitScene();
  Platform::Log::Info("Exit " + WatermelonSceneName(left) + " Scene");

  switch (scene) {
    case E_WatermelonScene::Entry:
      curScene = std::make_unique<EntryScene>();
      break;
    case E_WatermelonScene::Lobby:
      curScene = std::make_unique<LobbyScene>();
      break;
    case E_WatermelonScene::Game:
      curScene = std::make_unique<GameScene>();
      break;
    case E_WatermelonScene::None:
      break;
  }
  isLoading = true;

  SceneMgr::Instance()->LoadSceneAsync(WatermelonSceneName(scene), [this, cb = std::move(cb)]() {
    // Cleared before entering, so what the entered scene starts may change scenes again.
    isLoading = false;
    if (!curScene) return;
    // Copied now because cb may start another change, after which curScene is a different scene.
    const E_WatermelonScene entered = curScene->Scene();
    // GameScene drops this action, so entering the game runs neither cb nor the log line.
    curScene->EnterScene([cb, entered]() {
      if (cb) cb();
      Platform::Log::Info("Enter " + WatermelonSceneName(entered) + " Scene");
    });
  });
}
