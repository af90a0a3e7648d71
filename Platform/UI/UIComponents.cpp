/*
 * Makes the UI component types known to ComponentRegistry in a single call, one registration per
 * type.
 */
#include "Platform/UI/UIComponents.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Camera.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Dropdown.h"
#include "Platform/UI/EventTrigger.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ReferenceFitter.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Toggle.h"

namespace Platform {

// Call this before anything asks the registry for one of these types by name. A new UI component
// needs its header included above and a line of its own here, since nothing in this function
// discovers types by itself. The template argument is the class itself, so renaming a class
// changes the name it is registered under.
void RegisterUIComponents() {
  ComponentRegistry::Register<RectTransform>();
  ComponentRegistry::Register<Canvas>();
  ComponentRegistry::Register<CanvasScaler>();
  ComponentRegistry::Register<Camera>();
  ComponentRegistry::Register<CanvasGroup>();
  ComponentRegistry::Register<ReferenceFitter>();
  ComponentRegistry::Register<RectMask2D>();
  ComponentRegistry::Register<Image>();
  ComponentRegistry::Register<Text>();
  ComponentRegistry::Register<Button>();
  ComponentRegistry::Register<Toggle>();
  ComponentRegistry::Register<Slider>();
  ComponentRegistry::Register<ScrollRect>();
  ComponentRegistry::Register<InputField>();
  ComponentRegistry::Register<Dropdown>();
  ComponentRegistry::Register<EventTrigger>();
}

}  // namespace Platform
