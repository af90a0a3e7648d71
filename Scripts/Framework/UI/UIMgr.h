#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/TypeName.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Core/World.h"
#include "Platform/UI/Camera.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Framework/Singleton/BaseManager.h"
#include "Scripts/Framework/UI/BasePanel.h"
#include "Scripts/Framework/UI/E_UILayer.h"

// Shows, finds and hides panels by class on the four layers of the one canvas, which survives
// scene loads. Panels are kept hidden, or destroyed on hide, as each caller says.
// For now the canvas, its camera and the event system are made in code, and a panel is a bare
// UI object stretched over its layer, made at once; its look arrives with the panel templates.
class UIMgr : public BaseManager<UIMgr> {
 public:
  template <class T>
  void ShowPanel(E_UILayer layer = E_UILayer::Middle, std::function<void(T*)> callBack = nullptr,
                 bool isSync = false) {
    (void)isSync;
    const std::string name = Platform::TypeName<T>();
    auto it = panelDic.find(name);
    if (it != panelDic.end()) {
      if (auto* panel = static_cast<T*>(it->second.panel.Get())) {
        it->second.isHide = false;
        if (!panel->gameObject()->activeSelf()) panel->gameObject()->SetActive(true);
        panel->ShowMe();
        if (callBack) callBack(panel);
        return;
      }
      panelDic.erase(it);  // its object was destroyed behind our back
    }
    Platform::GameObject* object = Platform::CreateUIObject(name, GetLayerFather(layer, true));
    Platform::RectTransformOf(object)->Stretch();
    T* panel = object->AddComponent<T>();
    panelDic[name] = PanelEntry{panel, false};
    panel->ShowMe();
    if (callBack) callBack(panel);
  }

  template <class T>
  void HidePanel(bool isDestroy = false) {
    auto it = panelDic.find(Platform::TypeName<T>());
    if (it == panelDic.end()) return;
    BasePanel* panel = it->second.panel.Get();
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
    if (it == panelDic.end() || it->second.isHide) return;
    if (auto* panel = static_cast<T*>(it->second.panel.Get()); panel && callBack) callBack(panel);
  }

  template <class T>
  bool IsPanelShow() const {
    auto it = panelDic.find(Platform::TypeName<T>());
    return it != panelDic.end() && !it->second.isHide;
  }

  // The layer object, or null for a value outside 0..3.
  Platform::Transform* GetLayerFather(E_UILayer layer) { return GetLayerFather(layer, false); }

  // Names of the panels whose objects are active, bottom layer first, in drawing order.
  std::vector<std::string> ShownPanelNames();

  // The UI canvas, its camera and the input event system (made on first use).
  Platform::Canvas* CurCanvas();
  Platform::Camera* CurCamera();
  Platform::EventSystem* CurEventSystem();

 private:
  friend class BaseManager<UIMgr>;
  UIMgr() = default;

  struct PanelEntry {
    Platform::WeakRef<BasePanel> panel;
    bool isHide = false;
  };

  // With fallback, a value outside 0..3 gives the Middle layer.
  Platform::Transform* GetLayerFather(E_UILayer layer, bool fallback);
  void EnsureCanvas();

  std::map<std::string, PanelEntry> panelDic;
  Platform::WeakRef<Platform::Camera> uiCamera;
  Platform::WeakRef<Platform::Canvas> uiCanvas;
  Platform::WeakRef<Platform::Transform> layers[4];
};
