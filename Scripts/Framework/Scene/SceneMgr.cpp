/*
 * Changes the scene either in one direct call or through a coroutine that polls the load operation
 * frame by frame; a load that could not start never reaches the caller's callback.
 */
#include "Scripts/Framework/Scene/SceneMgr.h"

#include "Platform/Core/SceneManager.h"
#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "Scripts/Framework/Mono/MonoMgr.h"

void SceneMgr::LoadScene(const std::string& name, std::function<void()> callBack) {
  if (!Platform::SceneManager::LoadScene(name)) return;
  if (callBack) callBack();
}

void SceneMgr::LoadSceneAsync(const std::string& name, std::function<void()> callBack) {
  MonoMgr::Instance()->StartCoroutine(ReallyLoadSceneAsync(name, std::move(callBack)));
}

// Both parameters are taken by value because the routine outlives the call that started it; a
// reference would dangle after the first co_await.
Platform::Routine SceneMgr::ReallyLoadSceneAsync(std::string name, std::function<void()> callBack) {
  const Platform::AsyncOperationPtr operation = Platform::SceneManager::LoadSceneAsync(name);
  if (!operation) co_return;  // unknown scene: the error is logged, the callback never runs
  while (!operation->isDone) {
    EventCenter::Instance()->EventTrigger(E_EventType::E_SceneLoadChange, operation->progress);
    co_await Platform::NextFrame();
  }
  EventCenter::Instance()->EventTrigger(E_EventType::E_SceneLoadChange, 1.0f);
  if (callBack) {
    auto call = std::move(callBack);
    call();
  }
}
