#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Assets/GameObjectTemplate.h"
#include "Platform/Assets/Instantiate.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/TypeName.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Core/World.h"
#include "Platform/UI/Camera.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/EventTrigger.h"
#include "Scripts/Framework/Res/ABResMgr.h"
#include "Scripts/Framework/Singleton/BaseManager.h"
#include "Scripts/Framework/UI/BasePanel.h"
#include "Scripts/Framework/UI/E_UILayer.h"
#include "Scripts/Framework/UI/PanelInfo.h"

// Owns the one UI canvas (with its camera and the input event system, all surviving scene loads)
// and shows, finds and hides panels by class on its four layers. A panel is the template named
// after its class in the bundle "ui": loaded on its first show, placed as the last child of its
// layer, and kept for later shows, or destroyed on hide, as each caller says.
class UIMgr : public BaseManager<UIMgr> {
 public:
  static constexpr const char* kBundle = "ui";

  template <class T>
  void ShowPanel(E_UILayer layer = E_UILayer::Middle, std::function<void(T*)> callBack = nullptr, bool isSync = false) {
    const std::string name = Platform::TypeName<T>();
    auto it = panelDic.find(name);
    if (it == panelDic.end()) {
      auto info = std::make_unique<PanelInfo<T>>();
      if (callBack) info->callBack.push_back(std::move(callBack));
      panelDic.emplace(name, std::move(info));
      ABResMgr::Instance()->LoadResAsync<Platform::GameObjectTemplate>(
          kBundle, name,
          [this, name, layer](std::shared_ptr<Platform::GameObjectTemplate> tpl) { OnLoaded<T>(name, layer, tpl); },
          isSync);
      return;
    }
    auto* info = static_cast<PanelInfo<T>*>(it->second.get());
    if (info->loading) {
      info->isHide = false;
      if (callBack) info->callBack.push_back(std::move(callBack));
      return;
    }
    T* panel = info->panel.Get();
    if (!panel) {  // destroyed behind our back: start over
      panelDic.erase(it);
      ShowPanel<T>(layer, std::move(callBack), isSync);
      return;
    }
    if (!panel->gameObject()->activeSelf()) panel->gameObject()->SetActive(true);
    panel->ShowMe();
    if (callBack) callBack(panel);
  }

  template <class T>
  void HidePanel(bool isDestroy = false) {
    auto it = panelDic.find(Platform::TypeName<T>());
    if (it == panelDic.end()) return;
    auto* info = static_cast<PanelInfo<T>*>(it->second.get());
    if (info->loading) {
      info->callBack.clear();
      info->isHide = true;
      return;
    }
    T* panel = info->panel.Get();
    if (!panel) {
      panelDic.erase(it);
      return;
    }
    panel->HideMe();
    if (isDestroy) {
      Platform::Destroy(panel->gameObject());
      panelDic.erase(it);
    } else {
      panel->gameObject()->SetActive(false);
    }
  }

  template <class T>
  void GetPanel(std::function<void(T*)> callBack) {
    auto it = panelDic.find(Platform::TypeName<T>());
    if (it == panelDic.end()) return;
    auto* info = static_cast<PanelInfo<T>*>(it->second.get());
    if (info->loading) {
      if (callBack) info->callBack.push_back(std::move(callBack));
      return;
    }
    if (T* panel = info->panel.Get(); panel && callBack && !info->isHide) callBack(panel);
  }

  template <class T>
  bool IsPanelShow() const {
    auto it = panelDic.find(Platform::TypeName<T>());
    return it != panelDic.end() && !it->second->isHide;
  }

  // The layer object, or null for a value outside 0..3.
  Platform::Transform* GetLayerFather(E_UILayer layer) { return GetLayerFather(layer, false); }

  // Names of the panels whose objects are active, bottom layer first, in drawing order.
  std::vector<std::string> ShownPanelNames();

  Platform::Canvas* CurCanvas();
  Platform::Camera* CurCamera();
  Platform::EventSystem* CurEventSystem();

  // Calls `callBack` with the event data when `control`'s object gets a pointer event of that
  // kind, through the object's EventTrigger (attached if it has none). Each call adds a new entry.
  static void AddCustomEventListener(Platform::Component* control, Platform::EventTriggerType type,
                                     std::function<void(Platform::PointerEventData&)> callBack);

 private:
  friend class BaseManager<UIMgr>;
  UIMgr();

  template <class T>
  void OnLoaded(const std::string& name, E_UILayer layer, const std::shared_ptr<Platform::GameObjectTemplate>& tpl) {
    auto it = panelDic.find(name);
    if (it == panelDic.end()) return;
    auto* info = static_cast<PanelInfo<T>*>(it->second.get());
    if (info->isHide) {
      panelDic.erase(it);
      return;
    }
    if (!tpl) {
      // Later shows only queue their callbacks; nothing more can come of this panel.
      Platform::Log::Error("UIMgr: the panel template '" + name + "' is not in the bundle \"ui\"");
      return;
    }
    Platform::GameObject* object = Platform::Instantiate(*tpl, GetLayerFather(layer, true));
    T* panel = object ? object->GetComponent<T>() : nullptr;
    if (!panel) {
      Platform::Log::Error("UIMgr: the template '" + name + "' has no " + name + " component");
      if (object) Platform::Destroy(object);
      return;
    }
    object->SetName(name);
    info->panel = panel;
    info->loading = false;
    panel->ShowMe();
    auto waiting = std::move(info->callBack);
    info->callBack.clear();
    for (auto& call : waiting) call(panel);
  }

  // With fallback, a value outside 0..3 gives the Middle layer.
  Platform::Transform* GetLayerFather(E_UILayer layer, bool fallback);
  // Makes the camera, the canvas and the event system from their built-in templates, again if
  // they were destroyed (a test tears its world down).
  void EnsureCanvas();

  std::map<std::string, std::unique_ptr<BasePanelInfo>> panelDic;
  Platform::WeakRef<Platform::Camera> uiCamera;
  Platform::WeakRef<Platform::Canvas> uiCanvas;
  Platform::WeakRef<Platform::GameObject> uiEventSystem;
  Platform::WeakRef<Platform::Transform> layers[4];
};
