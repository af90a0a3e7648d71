/*
 * Keeps the UI camera, canvas and event system in existence and reports which panels are on show.
 * The constructor, the Cur accessors and GetLayerFather go through EnsureCanvas first, so a part
 * that has been destroyed is made again on the next access. The layers array follows the canvas
 * and is what panels are parented to and listed from.
 */
#include "Scripts/Framework/UI/UIMgr.h"

#include "Platform/UI/RectTransform.h"
#include "Scripts/Framework/Res/ResMgr.h"

namespace {
// Indexed by the values of E_UILayer, so the order here must match that enum.
const char* const kLayerNames[4] = {"Bottom", "Middle", "Top", "System"};

// An instance of a built-in template that survives scene loads; null (logged) without one.
Platform::GameObject* MakeBuiltIn(const std::string& path) {
  const auto tpl = ResMgr::Instance()->Load<Platform::GameObjectTemplate>(path);
  if (!tpl) {
    Platform::Log::Error("UIMgr: the built-in template '" + path + "' is missing");
    return nullptr;
  }
  Platform::GameObject* object = Platform::Instantiate(*tpl, nullptr);
  if (object) Platform::DontDestroyOnLoad(object);
  return object;
}
}  // namespace

UIMgr::UIMgr() { EnsureCanvas(); }

void UIMgr::EnsureCanvas() {
  // Without a world nothing can be made; a later access tries again.
  if (!Platform::World::Exists()) return;
  if (!uiCamera) {
    if (Platform::GameObject* object = MakeBuiltIn("UI/UICamera")) uiCamera = object->GetComponent<Platform::Camera>();
  }
  if (!uiCanvas) {
    if (Platform::GameObject* object = MakeBuiltIn("UI/Canvas")) {
      uiCanvas = object->GetComponent<Platform::Canvas>();
      // The layers belong to the canvas, so they are looked up again whenever it is remade.
      for (int i = 0; i < 4; ++i) layers[i] = object->transform()->Find(kLayerNames[i]);
    }
  }
  // Also true when only one of the two was remade, so a new camera is attached to a surviving
  // canvas.
  if (Platform::Canvas* canvas = uiCanvas.Get(); canvas && uiCamera && canvas->worldCamera() != uiCamera.Get()) {
    canvas->SetWorldCamera(uiCamera.Get());
    // Lay the layers out for the screen now, not on the next frame.
    canvas->Refresh();
  }
  if (!uiEventSystem) uiEventSystem = MakeBuiltIn("UI/EventSystem");
  Platform::EventSystem::Ensure();
}

Platform::Canvas* UIMgr::CurCanvas() {
  EnsureCanvas();
  return uiCanvas.Get();
}

Platform::Camera* UIMgr::CurCamera() {
  EnsureCanvas();
  return uiCamera.Get();
}

Platform::EventSystem* UIMgr::CurEventSystem() {
  EnsureCanvas();
  return Platform::EventSystem::current();
}

void UIMgr::AddCustomEventListener(Platform::Component* control, Platform::EventTriggerType type,
                                   std::function<void(Platform::PointerEventData&)> callBack) {
  if (!control) {
    Platform::Log::Error("UIMgr: AddCustomEventListener without a control");
    return;
  }
  Platform::GameObject* object = control->gameObject();
  auto* trigger = object->GetComponent<Platform::EventTrigger>();
  if (!trigger) trigger = object->AddComponent<Platform::EventTrigger>();
  trigger->AddEntry(type, std::move(callBack));
}

Platform::Transform* UIMgr::GetLayerFather(E_UILayer layer, bool fallback) {
  EnsureCanvas();
  const int index = static_cast<int>(layer);
  // With fallback a value of 7 gives Middle, so a loaded panel still gets a parent; without it the
  // caller gets null.
  if (index < 0 || index > 3) return fallback ? layers[static_cast<int>(E_UILayer::Middle)].Get() : nullptr;
  return layers[index].Get();
}

std::vector<std::string> UIMgr::ShownPanelNames() {
  std::vector<std::string> names;
  for (const auto& layer : layers) {
    if (!layer) continue;
    for (Platform::Transform* child : layer->children()) {
      Platform::GameObject* object = child->gameObject();
      // Hiding a loaded panel without destroying it only deactivates its object and leaves isHide
      // false, so this test is what drops it from the list.
      if (!object->activeSelf()) continue;
      auto it = panelDic.find(object->name());
      // Comparing the component keeps out a different panel object that happens to carry the same
      // name.
      if (it != panelDic.end() && !it->second->isHide && it->second->Panel() == object->GetComponent<BasePanel>())
        names.push_back(object->name());
    }
  }
  return names;
}
