#pragma once
// The game booted on the headless host with its real content, for flow tests.
#include "Platform/Core/Application.h"
#include "Platform/Core/Input.h"
#include "Platform/Host/EngineSetup.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Entry/GameScenes.h"
#include "TestSupport.h"

class GameTest : public EngineTest {
 protected:
  GameTest() {
    Platform::Application::SetStreamingAssetsPath(FRUITSTACK_STREAMING_ASSETS);
    Platform::EngineSetup::InstallStandardSubsystems(engine, Platform::EngineSetup::Audio::Silent);
  }
  // Registers the scenes and starts the app from "Entry".
  void Boot() { GameScenes::Boot(engine.world()); }

  // Where a finger lands on the middle of a control, in screen pixels.
  static Platform::Vector2 ScreenPointOf(const Platform::Component& control) {
    const auto* rect = dynamic_cast<const Platform::RectTransform*>(control.transform());
    Platform::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return UIMgr::Instance()->CurCanvas()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
  }
  // A finger down and up at `at` within the next frame, through the event system as a phone's.
  void Tap(Platform::Vector2 at) {
    Platform::Input::QueuePointer(Platform::PointerEvent::Type::Down, at);
    Platform::Input::QueuePointer(Platform::PointerEvent::Type::Up, at);
    Frames(1);
  }
  void Tap(const Platform::Component& control) { Tap(ScreenPointOf(control)); }
};
