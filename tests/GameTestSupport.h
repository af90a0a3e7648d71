#pragma once
// The game booted on the headless host with its real content, for flow tests.
#include "Platform/Core/Application.h"
#include "Platform/Host/EngineSetup.h"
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
};
