// A game frame with a full box of fruits against the raw physics step of the same bodies, and
// the heap allocations of a steady frame.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"

#include "FruitTestSupport.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Host/Engine.h"
#include "Platform/Host/EngineSetup.h"
#include "Platform/Host/HeadlessHost.h"
#include "Scripts/Game/Data/ConstValue.h"

namespace {

constexpr int kFruits = 80;
constexpr float kBoxWidth = 10.8f;
constexpr float kBoxHeight = 30.0f;
constexpr float kFloorY = -9.0f;

// The ids of a resting box: sizes 1..6 in turn, so neighbours rarely match.
E_FruitId RestingId(int i) { return static_cast<E_FruitId>(1 + i % 6); }

// Where fruit i starts: rows filling the box from the floor up.
b2Vec2 StartPlace(int i) {
  const int perRow = 8;
  const float x = -kBoxWidth / 2 + 0.7f + (i % perRow) * (kBoxWidth - 1.4f) / (perRow - 1);
  const float y = kFloorY + 0.6f + (i / perRow) * 1.3f;
  return {x, y};
}

struct GameScene {
  Platform::Engine engine;
  Platform::HeadlessHost host{engine};
  Platform::GameObject* board = nullptr;

  explicit GameScene(bool locked, bool stormOfEquals) {
    Platform::Log::SetConsole(false);
    Platform::Random::InitState(1);
    Platform::EngineSetup::InstallStandardSubsystems(engine, Platform::EngineSetup::Audio::Silent);
    fruittest::UseFruitFactory();
    board = fruittest::MakeBox(kBoxWidth, kBoxHeight, kFloorY);
    for (int i = 0; i < kFruits; ++i) {
      const b2Vec2 at = StartPlace(i);
      FruitItem* fruit =
          fruittest::DropFruit(board, stormOfEquals ? E_FruitId::Fruit_1 : RestingId(i), at.x, at.y, i);
      fruit->isLock = locked;
    }
  }
};

// 80 fruits settled in the box, a whole engine frame per iteration.
void SteadyFrames(benchmark::State& state, bool locked) {
  GameScene scene(locked, false);
  scene.host.RunSeconds(10);
  const long before = AllocationCount();
  long frames = 0;
  for (auto _ : state) {
    scene.engine.Frame(Platform::HeadlessHost::kFrameSeconds);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
}

// Locked: the steady frame of a full board with no merge check past the lock.
void BM_GameFrame80Resting(benchmark::State& state) { SteadyFrames(state, true); }
BENCHMARK(BM_GameFrame80Resting)->Unit(benchmark::kMicrosecond);

// Unlocked, as in play: every touching pair of fruits goes through the whole merge check.
void BM_GameFrame80RestingUnlocked(benchmark::State& state) { SteadyFrames(state, false); }
BENCHMARK(BM_GameFrame80RestingUnlocked)->Unit(benchmark::kMicrosecond);

// 80 equal small fruits dropped together: two seconds of chained merges, per iteration.
void BM_GameMergeStorm80(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<GameScene>(false, true);
    state.ResumeTiming();
    scene->host.RunFrames(120);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 120);
}
BENCHMARK(BM_GameMergeStorm80)->Unit(benchmark::kMillisecond);

// The floor: the same 80 circles and box stepped with Box2D alone, same settings.
void BM_RawBox2DStep80Resting(benchmark::State& state) {
  b2World world(b2Vec2(0, -9.81f));
  b2BodyDef staticDef;
  b2Body* ground = world.CreateBody(&staticDef);
  b2PolygonShape floor;
  floor.SetAsBox((kBoxWidth + 2) / 2, 0.5f, b2Vec2(0, kFloorY - 0.5f), 0);
  ground->CreateFixture(&floor, 0);
  for (float side : {-1.0f, 1.0f}) {
    b2PolygonShape wall;
    wall.SetAsBox(0.5f, kBoxHeight / 2, b2Vec2(side * (kBoxWidth / 2 + 0.5f), kFloorY + kBoxHeight / 2), 0);
    ground->CreateFixture(&wall, 0);
  }
  for (int i = 0; i < kFruits; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = StartPlace(i);
    def.gravityScale = ConstValue::DefaultGravityScale;
    def.angularDamping = 0.5f;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    const E_FruitId id = RestingId(i);
    circle.m_radius = fruittest::kPictureSide / 2 * 0.01f * ConstValue::FruitScaleParam.at(id);
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1;
    fixture.friction = 0.3f;
    fixture.restitution = 0.1f;
    body->CreateFixture(&fixture);
    b2MassData mass;
    body->GetMassData(&mass);
    mass.mass = 0.3f * static_cast<float>(static_cast<int>(id));
    body->SetMassData(&mass);
  }
  for (int i = 0; i < 600; ++i) world.Step(1.0f / 60.0f, 10, 6);
  for (auto _ : state) world.Step(1.0f / 60.0f, 10, 6);
}
BENCHMARK(BM_RawBox2DStep80Resting)->Unit(benchmark::kMicrosecond);

}  // namespace
