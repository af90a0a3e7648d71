#pragma once
#include <functional>
#include <string>

namespace Platform {
class GameObject;
}

// Where the object pool gets new instances of its templates. The pool names each instance and
// files it; the source only loads the template and instantiates it.
struct PoolTemplateSource {
  using Delivery = std::function<void(Platform::GameObject* instance)>;

  // A new instance of the built-in template at `path`, or null (the source logs why).
  std::function<Platform::GameObject*(const std::string& path)> instantiateBuiltIn;
  // Loads template `name` from bundle `abName` and hands `done` a new instance: within the call
  // when `isSync` and nothing has to be waited for, else on a later frame; never when the
  // template is missing (the source logs that).
  std::function<void(const std::string& abName, const std::string& name, bool isSync, Delivery done)>
      instantiateFromBundle;
};
