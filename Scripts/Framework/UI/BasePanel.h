#pragma once
#include <map>
#include <string>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/TypeName.h"
#include "Platform/Core/WeakRef.h"

// Base of every panel. When the panel object is created it collects its UI controls by object
// name (buttons, toggles, sliders, input fields, scroll views, dropdowns, texts, images; the first
// control found under a name wins) and routes clicks, slider moves and toggle flips to the
// handlers below with the control's name. The UI manager calls ShowMe and HideMe; a panel adds
// its event listeners in ShowMe and removes the same ones in HideMe, so a hidden panel hears
// nothing. Panels that override Awake call BasePanel::Awake first.
class BasePanel : public Platform::Component {
 public:
  // Object names the UI editor gives to the inner parts of standard controls; never collected.
  static const std::vector<std::string> defaultNameList;

  void Awake() override;
  virtual void ShowMe() = 0;
  virtual void HideMe() = 0;
  // Plays the button sound; panels dispatch on the name after calling this.
  virtual void ClickBtn(const std::string& btnName);
  virtual void SliderValueChange(const std::string& sliderName, float value) { (void)sliderName, (void)value; }
  virtual void ToggleValueChange(const std::string& sliderName, bool value) { (void)sliderName, (void)value; }

  // The control collected under `name` as a T; null (and an error logged) when there is none
  // under that name, or it is another kind.
  template <class T>
  T* GetControl(const std::string& name) const {
    auto it = controlDic.find(name);
    if (it == controlDic.end()) {
      Platform::Log::Error("不存在对应名字" + name + "的组件");
      return nullptr;
    }
    if (auto* control = dynamic_cast<T*>(it->second.Get())) return control;
    Platform::Log::Error("不存在对应名字" + name + "类型为" + Platform::TypeName<T>() + "的组件");
    return nullptr;
  }

  // The names collected, for tools and tests.
  std::vector<std::string> ControlNames() const;

  bool WantsFrameCalls() const override { return true; }

 protected:
  std::map<std::string, Platform::WeakRef<Platform::Component>> controlDic;

 private:
  template <class T>
  void Collect();
  void Register(Platform::Component* control);
};
