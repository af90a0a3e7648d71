// A game frame with a full box of fruits, a merge storm, and the heap allocations of a steady
// frame. Their floor, the same bodies in raw Box2D, is bench/floors/PhysicsFloor.cpp.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "BenchBoard.h"

#include "FruitTestSupport.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Host/EngineSetup.h"
#include "Platform/Host/HeadlessHost.h"

namespace {

using benchboard::kBoxHeight;
using benchboard::kBoxWidth;
using benchboard::kFloorY;
constexpr int kStormFruits = 80;

struct GameScene {
  Platform::Engine engine;
  Platform::HeadlessHost host{engine};
  Platform::GameObject* board = nullptr;

  GameScene(int fruits, bool locked, bool stormOfEquals) {
    Platform::Log::SetConsole(false);
    Platform::Random::InitState(1);
    Platform::EngineSetup::InstallStandardSubsystems(engine, Platform::EngineSetup::Audio::Silent);
    fruittest::UseFruitFactory();
    board = fruittest::MakeBox(kBoxWidth, kBoxHeight, kFloorY);
    for (int i = 0; i < fruits; ++i) {
      const benchboard::Place at = benchboard::StartPlace(i);
      const E_FruitId id = stormOfEquals ? E_FruitId::Fruit_1 : static_cast<E_FruitId>(benchboard::RestingSize(i));
      FruitItem* fruit = fruittest::DropFruit(board, id, at.x, at.y, i);
      fruit->isLock = locked;
    }
  }
};

// Fruits settled in the box, a whole engine frame per iteration.
void SteadyFrames(benchmark::State& state, int fruits, bool locked) {
  GameScene scene(fruits, locked, false);
  scene.host.RunSeconds(10);
  const long before = AllocationCount();
  long frames = 0;
  for (auto _ : state) {
    scene.engine.Frame(Platform::HeadlessHost::kFrameSeconds);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
}

// Locked: the steady frame of a board of 20 to 120 fruits with no merge check past the lock.
void BM_GameFrameResting(benchmark::State& state) { SteadyFrames(state, static_cast<int>(state.range(0)), true); }
BENCHMARK(BM_GameFrameResting)->Arg(20)->Arg(40)->Arg(80)->Arg(120)->Unit(benchmark::kMicrosecond);

// Unlocked, as in play: every touching pair of fruits goes through the whole merge check.
void BM_GameFrame80RestingUnlocked(benchmark::State& state) { SteadyFrames(state, 80, false); }
BENCHMARK(BM_GameFrame80RestingUnlocked)->Unit(benchmark::kMicrosecond);

// 80 equal small fruits dropped together: two seconds of chained merges, per iteration.
void BM_GameMergeStorm80(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<GameScene>(kStormFruits, false, true);
    state.ResumeTiming();
    scene->host.RunFrames(120);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 120);
}
BENCHMARK(BM_GameMergeStorm80)->Unit(benchmark::kMillisecond);

}  // namespace
