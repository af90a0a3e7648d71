#include "Scripts/Framework/UI/UIMgr.h"

#include "Platform/UI/CanvasScaler.h"

namespace {
const char* const kLayerNames[4] = {"Bottom", "Middle", "Top", "System"};
}

void UIMgr::EnsureCanvas() {
  if (uiCanvas && uiCamera) {
    Platform::EventSystem::Ensure();
    return;
  }
  Platform::GameObject* cameraObject = Platform::GameObject::Create("UICamera");
  Platform::Camera* camera = cameraObject->AddComponent<Platform::Camera>();
  Platform::DontDestroyOnLoad(cameraObject);
  uiCamera = camera;

  // The four layers fill the canvas and draw in their order, System on top.
  Platform::GameObject* canvasObject = Platform::CreateUIObject("Canvas");
  canvasObject->AddComponent<Platform::CanvasScaler>();
  Platform::Canvas* canvas = canvasObject->AddComponent<Platform::Canvas>();
  canvas->SetWorldCamera(camera);
  canvas->Refresh();
  Platform::DontDestroyOnLoad(canvasObject);
  for (int i = 0; i < 4; ++i) {
    Platform::GameObject* layer = Platform::CreateUIObject(kLayerNames[i], canvasObject->transform());
    Platform::RectTransformOf(layer)->Stretch();
    layers[i] = layer->transform();
  }
  uiCanvas = canvas;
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

Platform::Transform* UIMgr::GetLayerFather(E_UILayer layer, bool fallback) {
  EnsureCanvas();
  const int index = static_cast<int>(layer);
  if (index < 0 || index > 3) return fallback ? layers[static_cast<int>(E_UILayer::Middle)].Get() : nullptr;
  return layers[index].Get();
}

std::vector<std::string> UIMgr::ShownPanelNames() {
  std::vector<std::string> names;
  if (!uiCanvas) return names;
  for (const auto& layer : layers) {
    if (!layer) continue;
    for (Platform::Transform* child : layer->children()) {
      Platform::GameObject* object = child->gameObject();
      if (!object->activeSelf() || !object->GetComponent<BasePanel>()) continue;
      auto it = panelDic.find(object->name());
      if (it != panelDic.end() && !it->second.isHide) names.push_back(object->name());
    }
  }
  return names;
}
