// A drawn frame of the real game with a full board: the classic play field rebuilt from a saved
// board of 60 fruits, one engine frame and the whole canvas drawn with SDL's software renderer
// at the default screen (1080 x 2340), as a headless screenshot draws it; and the heap
// allocations of such a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "FullBoard.h"
#include "ManagerReset.h"
#include "Platform/Ads/ScriptedAdNetwork.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Host/EngineSetup.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/Render/SoftwareRenderer.h"
#include "Platform/UI/Camera.h"
#include "Platform/UI/CanvasDrawer.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Entry/GameScenes.h"
#include "Scripts/Game/Scene/WatermelonSceneMgr.h"
#include "TempDataFolder.h"

namespace {

constexpr int kWarmUpFrames = 3;

void BM_DrawnFrameFullBoard(benchmark::State& state) {
  Platform::Log::SetConsole(false);
  Platform::Application::Reset();
  TempDataFolder dataFolder;
  dataFolder.Use();
  Platform::Application::SetStreamingAssetsPath(FRUITSTACK_STREAMING_ASSETS);
  Platform::Random::InitState(1);
  {
    Platform::Engine engine;
    Platform::HeadlessHost host{engine};
    Platform::EngineSetup::InstallStandardSubsystems(engine, Platform::EngineSetup::Audio::Silent);
    auto* ads = static_cast<Platform::Ads::ScriptedAdNetwork*>(
        Platform::Ads::AdNetwork::Install(engine, std::make_unique<Platform::Ads::ScriptedAdNetwork>()));
    ads->SetFill(Platform::Ads::AdFormat::Interstitial, Platform::Ads::AdNetwork::Fill::Never);
    ads->SetFill(Platform::Ads::AdFormat::AppOpen, Platform::Ads::AdNetwork::Fill::Never);
    GameScenes::Boot(engine.world());
    host.RunSeconds(4.5);
    GameDataMgr& data = *GameDataMgr::Instance();
    data.generalData.isLoadGuide = true;
    data.generalData.fruitForceStates = fullboard::Fruits();
    data.gamemode = 0;
    WatermelonSceneMgr::Instance()->LoadScene(E_WatermelonScene::Game);
    host.RunSeconds(6);

    Platform::SoftwareRenderer renderer(Platform::Application::screenWidth(), Platform::Application::screenHeight());
    const auto drawnFrame = [&] {
      engine.Frame(Platform::HeadlessHost::kFrameSeconds);
      const Platform::Camera* camera = Platform::Camera::main();
      renderer.Clear(camera ? camera->backgroundColor : Platform::Color(0, 0, 0));
      Platform::CanvasDrawer::DrawAll(renderer);
      renderer.Present();
    };
    // A steady frame: the renderer's first frames upload the textures and keep the resting
    // fruits' turned copies.
    for (int i = 0; i < kWarmUpFrames; ++i) drawnFrame();
    const long before = AllocationCount();
    long frames = 0;
    for (auto _ : state) {
      ++frames;
      drawnFrame();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
  }
  // The game's managers go with the game, so the next benchmark starts from nothing.
  ManagerReset::ForgetAll();
}
BENCHMARK(BM_DrawnFrameFullBoard)->Unit(benchmark::kMillisecond);

}  // namespace
