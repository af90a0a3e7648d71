#pragma once
#include <functional>
#include <string>

#include "Platform/Core/Routine.h"
#include "Scripts/Framework/Singleton/BaseManager.h"

// Replaces the current scene by another, at once or over several frames. The asynchronous load
// runs on MonoMgr, which survives the change, and raises E_SceneLoadChange with the progress
// once per frame and a last time with exactly 1, before the callback.
class SceneMgr : public BaseManager<SceneMgr> {
 public:
  void LoadScene(const std::string& name, std::function<void()> callBack = nullptr);
  void LoadSceneAsync(const std::string& name, std::function<void()> callBack = nullptr);

 private:
  friend class BaseManager<SceneMgr>;
  SceneMgr() = default;

  static Platform::Routine ReallyLoadSceneAsync(std::string name, std::function<void()> callBack);
};
