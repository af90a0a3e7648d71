#pragma once
// A canvas on the manual clock for the UI tests: a screen of a chosen size, the canvas with its
// scaler and the event system, and helpers to place images and feed the pointer.
#include <string>

#include "Platform/Core/Application.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Input.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "TestSupport.h"

class UiTest : public EngineTest {
 protected:
  explicit UiTest(int screenWidth = 1080, int screenHeight = 1920) {
    Platform::Input::Reset();
    Platform::Application::SetScreenSize(screenWidth, screenHeight);
    canvasObject = Platform::CreateUIObject("Canvas");
    canvasObject->AddComponent<Platform::CanvasScaler>();
    canvas = canvasObject->AddComponent<Platform::Canvas>();
    events = Platform::EventSystem::Ensure();
  }
  ~UiTest() override { Platform::Input::Reset(); }

  // A white image `size` canvas units large centred at `at` (canvas units from the parent's centre).
  Platform::Image* AddImage(const std::string& name, Platform::Vector2 at, Platform::Vector2 size,
                            Platform::Transform* parent = nullptr) {
    Platform::GameObject* object = Platform::CreateUIObject(name, parent ? parent : canvas->transform());
    Platform::RectTransform* rect = Platform::RectTransformOf(object);
    rect->SetAnchoredPosition(at);
    rect->SetSizeDelta(size);
    return object->AddComponent<Platform::Image>();
  }

  // Canvas units from the canvas centre -> screen pixels.
  Platform::Vector2 Screen(Platform::Vector2 canvasPoint) const { return canvas->CanvasToScreenPoint(canvasPoint); }

  // One pointer event, delivered in the next frame.
  void Pointer(Platform::PointerEvent::Type type, Platform::Vector2 canvasPoint) {
    Platform::Input::QueuePointer(type, Screen(canvasPoint));
    Frames(1);
  }
  void Press(Platform::Vector2 at) { Pointer(Platform::PointerEvent::Type::Down, at); }
  void MoveTo(Platform::Vector2 at) { Pointer(Platform::PointerEvent::Type::Move, at); }
  void Release(Platform::Vector2 at) { Pointer(Platform::PointerEvent::Type::Up, at); }
  void Tap(Platform::Vector2 at) {
    Press(at);
    Release(at);
  }
  // Name of the topmost object under a canvas point, or "" for none.
  std::string HitAt(Platform::Vector2 at) const {
    Platform::GameObject* hit = events->RaycastTop(Screen(at));
    return hit ? hit->name() : std::string();
  }

  Platform::GameObject* canvasObject = nullptr;
  Platform::Canvas* canvas = nullptr;
  Platform::EventSystem* events = nullptr;
};
