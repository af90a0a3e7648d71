/*
 * Builds the panel's map from object name to UI control and wires up its input. Awake runs one
 * Collect per control kind, and each hands what it finds to Register, which files the control and
 * attaches a listener if it is a button, slider or toggle. The listeners call virtual handlers, so
 * a derived panel reacts by overriding them.
 */
#include "Scripts/Framework/UI/BasePanel.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Dropdown.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Toggle.h"
#include "Scripts/Framework/Music/MusicMgr.h"

const std::vector<std::string> BasePanel::defaultNameList = {
    "Image",
    "Text (TMP)",
    "RawImage",
    "Background",
    "Checkmark",
    "Label",
    "Text (Legacy)",
    "Arrow",
    "Placeholder",
    "Fill",
    "Handle",
    "Viewport",
    "Scrollbar Horizontal",
    "Scrollbar Vertical",
};

void BasePanel::Awake() {
  // Kind order decides which control an object with several is stored as.
  Collect<Platform::Button>();
  Collect<Platform::Toggle>();
  Collect<Platform::Slider>();
  Collect<Platform::InputField>();
  Collect<Platform::ScrollRect>();
  Collect<Platform::Dropdown>();
  Collect<Platform::Text>();
  Collect<Platform::Image>();
}

template <class T>
void BasePanel::Collect() {
  std::vector<T*> controls;
  gameObject()->GetComponentsInChildren(controls, true);
  for (T* control : controls) Register(control);
}

void BasePanel::Register(Platform::Component* control) {
  const std::string& name = control->gameObject()->name();
  // An object with both a Button and an Image is stored as the Button, since that pass ran first.
  // A second object of the same name gets no listener either.
  if (controlDic.contains(name)) return;
  // The match is exact: "Image" is dropped, while "Image (1)" is collected.
  if (std::find(defaultNameList.begin(), defaultNameList.end(), name) != defaultNameList.end()) return;
  controlDic.emplace(name, control);
  if (auto* button = dynamic_cast<Platform::Button*>(control)) {
    // The lambda holds its own copy of the name, so renaming the object later does not change what
    // the handler receives.
    button->onClick.AddListener([this, name] { ClickBtn(name); });
  } else if (auto* slider = dynamic_cast<Platform::Slider*>(control)) {
    slider->onValueChanged.AddListener([this, name](float value) { SliderValueChange(name, value); });
  } else if (auto* toggle = dynamic_cast<Platform::Toggle*>(control)) {
    toggle->onValueChanged.AddListener([this, name](bool value) { ToggleValueChange(name, value); });
  }
}

void BasePanel::ClickBtn(const std::string& btnName) {
  (void)btnName;
  MusicMgr::Instance()->PlaySound("btnpress", false, true, true);
}

std::vector<std::string> BasePanel::ControlNames() const {
  // Sorted by name, as the map is; a control destroyed since Awake is still listed.
  std::vector<std::string> names;
  for (const auto& [name, control] : controlDic) names.push_back(name);
  return names;
}
