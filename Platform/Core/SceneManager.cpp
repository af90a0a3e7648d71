/*
 * Forwards each static call to the current World, which must exist by then and which holds the
 * scenes and their state.
 */
#include "Platform/Core/SceneManager.h"

#include "Platform/Core/World.h"

namespace Platform {

bool SceneManager::LoadScene(std::string_view name) { return World::Current().LoadScene(name); }

AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view name) { return World::Current().LoadSceneAsync(name); }

const std::string& SceneManager::activeSceneName() { return World::Current().activeSceneName(); }

}  // namespace Platform
