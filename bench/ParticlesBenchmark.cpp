// Juice bursts on the canvas: a frame with eight of the game's "xigua" effects playing without
// end (simulation, and simulation with drawing by the software renderer) against the same frame
// with none, and the heap allocations of each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Platform/Assets/GameObjectTemplate.h"
#include "Platform/Assets/Instantiate.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Host/EngineSetup.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/Host/PlatformComponents.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Render/SoftwareRenderer.h"
#include "Platform/UI/CanvasDrawer.h"
#include "Scripts/Framework/FrameworkComponents.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Effects/EffectComponents.h"

namespace {

struct BurstScene {
  Platform::Engine engine;
  Platform::HeadlessHost host{engine};
  std::vector<Platform::ParticleSystem*> systems;

  explicit BurstScene(int effects) {
    Platform::Log::SetConsole(false);
    Platform::Random::InitState(1);
    Platform::Application::SetScreenSize(1080, 1920);
    Platform::EngineSetup::InstallStandardSubsystems(engine, Platform::EngineSetup::Audio::Silent);
    RegisterFrameworkComponents();
    RegisterEffectComponents();
    // The template names no assets: the source file is all it needs.
    std::ifstream in(
        (std::filesystem::path(__FILE__).parent_path().parent_path() / "Content/Templates/particle/xigua.json")
            .string());
    const std::string json{std::istreambuf_iterator<char>(in), {}};
    const auto xigua = Platform::GameObjectTemplate::FromJson("xigua", json);
    Platform::Transform* layer = UIMgr::Instance()->GetLayerFather(E_UILayer::Middle);
    for (int i = 0; i < effects; ++i) {
      Platform::GameObject* effect = Platform::Instantiate(*xigua, layer);
      effect->transform()->SetLocalPosition(
          {-300.0f + 200.0f * static_cast<float>(i % 4), -200.0f + 400.0f * static_cast<float>(i / 4), 0});
      effect->GetComponentsInChildren(systems);
    }
    // Played without end: every cycle bursts again, so the frame never runs out of particles.
    for (Platform::ParticleSystem* system : systems) {
      system->loop = true;
      system->stopAction = Platform::ParticleSystem::StopAction::None;
      system->Restart(false);
    }
    host.RunSeconds(2);
  }

  int Particles() const {
    int count = 0;
    for (const Platform::ParticleSystem* system : systems) count += system->particleCount();
    return count;
  }
};

void BM_JuiceBurstsFrame(benchmark::State& state) {
  BurstScene scene(static_cast<int>(state.range(0)));
  Platform::SoftwareRenderer renderer(540, 960);
  // Warm the renderer's batch and the drawer.
  for (int i = 0; i < 10; ++i) {
    scene.engine.Frame(Platform::HeadlessHost::kFrameSeconds);
    renderer.Clear(Platform::Color::Black());
    Platform::CanvasDrawer::DrawAll(renderer);
  }
  const long before = AllocationCount();
  long frames = 0;
  for (auto _ : state) {
    scene.engine.Frame(Platform::HeadlessHost::kFrameSeconds);
    renderer.Clear(Platform::Color::Black());
    Platform::CanvasDrawer::DrawAll(renderer);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
  state.counters["particles"] = scene.Particles();
}
BENCHMARK(BM_JuiceBurstsFrame)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

// The simulation alone: the same frame without drawing.
void BM_JuiceBurstsSimulate(benchmark::State& state) {
  BurstScene scene(static_cast<int>(state.range(0)));
  const long before = AllocationCount();
  long frames = 0;
  for (auto _ : state) {
    scene.engine.Frame(Platform::HeadlessHost::kFrameSeconds);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
  state.counters["particles"] = scene.Particles();
}
BENCHMARK(BM_JuiceBurstsSimulate)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
