#pragma once
// The game booted on the headless host with its real content, for flow tests.
#include "Platform/Ads/ScriptedAdNetwork.h"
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
    // Flow tests play without full-screen ads unless they turn them on; banners and rewarded
    // ads fill on the next frame.
    adNetwork.SetFill(Platform::Ads::AdFormat::Interstitial, Platform::Ads::AdNetwork::Fill::Never);
    adNetwork.SetFill(Platform::Ads::AdFormat::AppOpen, Platform::Ads::AdNetwork::Fill::Never);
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
  // A load the ad network had no ad for; flow tests turn interstitials and app-open ads off, and
  // the ad manager logs each miss as an error.
  static bool IsAdNetworkMiss(const std::string& error) {
    return error.find("ad failed to load an ad with error : ") != std::string::npos;
  }
  // The player watches the full-screen ad on screen to its end, or not, and closes it; its
  // events have arrived when this returns.
  void WatchShownAd(bool toTheEnd) {
    if (toTheEnd) adNetwork.RunShownAdToEnd();
    adNetwork.CloseShownAd();
    Frames(2);
  }

  Platform::Ads::ScriptedAdNetwork& adNetwork = *static_cast<Platform::Ads::ScriptedAdNetwork*>(
      Platform::Ads::AdNetwork::Install(engine, std::make_unique<Platform::Ads::ScriptedAdNetwork>()));
};
