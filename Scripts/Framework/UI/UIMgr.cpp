#include "Scripts/Framework/UI/UIMgr.h"

namespace {
const char* const kLayerNames[4] = {"Bottom", "Middle", "Top", "System"};
}

void UIMgr::EnsureCanvas() {
  if (uiCanvas) return;
  Platform::GameObject* canvas = Platform::GameObject::Create("Canvas");
  Platform::DontDestroyOnLoad(canvas);
  for (int i = 0; i < 4; ++i) layers[i] = Platform::GameObject::Create(kLayerNames[i], canvas->transform())->transform();
  uiCanvas = canvas;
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
    for (Platform::Transform* child : layer->children()) {
      Platform::GameObject* object = child->gameObject();
      if (!object->activeSelf() || !object->GetComponent<BasePanel>()) continue;
      auto it = panelDic.find(object->name());
      if (it != panelDic.end() && !it->second.isHide) names.push_back(object->name());
    }
  }
  return names;
}
