/*
 * Builds the two functions PoolMgr calls when a pool has no instance to give. The built-in one
 * loads its template through ResMgr and returns the instance directly. The bundle one loads
 * through ABResMgr and hands the instance to a callback.
 */
#include "Scripts/Framework/Pool/BundleTemplateSource.h"

#include "Platform/Assets/GameObjectTemplate.h"
#include "Platform/Assets/Instantiate.h"
#include "Platform/Core/Log.h"
#include "Scripts/Framework/Res/ABResMgr.h"
#include "Scripts/Framework/Res/ResMgr.h"

PoolTemplateSource BundleTemplateSource() {
  PoolTemplateSource source;
  source.instantiateBuiltIn = [](const std::string& path) -> Platform::GameObject* {
    const auto tpl = ResMgr::Instance()->Load<Platform::GameObjectTemplate>(path);
    if (!tpl) {
      Platform::Log::Error("PoolMgr: no built-in template '" + path + "'");
      return nullptr;
    }
    return Platform::Instantiate(*tpl, nullptr);
  };
  source.instantiateFromBundle = [](const std::string& abName, const std::string& name, bool isSync,
                                    PoolTemplateSource::Delivery done) {
    // The names and the callback are captured by value because the load may outlive this call.
    ABResMgr::Instance()->LoadResAsync<Platform::GameObjectTemplate>(
        abName, name,
        [abName, name, done = std::move(done)](std::shared_ptr<Platform::GameObjectTemplate> tpl) {
          if (!tpl) {
            Platform::Log::Error("PoolMgr: no template '" + name + "' in the bundle \"" + abName + "\"");
            return;
          }
          // The callback runs only with a real instance; a missing template or failed
          // instantiation ends the request without calling it.
          if (Platform::GameObject* instance = Platform::Instantiate(*tpl, nullptr)) done(instance);
        },
        isSync);
  };
  return source;
}
