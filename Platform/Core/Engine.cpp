#include "Platform/Core/Engine.h"

#include <cassert>

#include "Platform/Core/Application.h"
#include "Platform/Core/Time.h"

namespace Platform {
namespace {
Engine* current = nullptr;
// A slow frame runs at most this many physics steps; the rest of its time is dropped.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Engine::Engine() {
  assert(!current && "one engine at a time");
  current = this;
  Time::Reset();
  world_.SetSceneLoadedObserver([this](const std::string& name) {
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->SceneLoaded(name);
  });
}

Engine::~Engine() {
  world_.SetSceneLoadedObserver(nullptr);
  subsystems_.clear();
  current = nullptr;
}

Engine& Engine::Current() {
  assert(current && "no engine");
  return *current;
}

bool Engine::Exists() { return current != nullptr; }

void Engine::Frame(double realSeconds) {
  Time::BeginFrame(realSeconds);

  world_.RunPendingStarts();
  fixedAccumulator_ += Time::deltaTime();
  int steps = 0;
  // A small tolerance keeps 1/60 s frames from skipping a step through rounding.
  constexpr double kTolerance = 1e-6;
  while (fixedAccumulator_ + kTolerance >= Time::fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    ++steps;
    world_.FixedUpdate();
    ForEachSubsystem(&EngineSubsystem::FixedStep);
  }
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;

  ForEachSubsystem(&EngineSubsystem::ProcessInput);

  world_.StartAndUpdate();

  world_.AdvanceSceneLoads();
  world_.StepRoutines();

  world_.LateUpdate();
  ForEachSubsystem(&EngineSubsystem::LateStep);
  DrainMainThreadQueue();
  world_.FlushDestroys();
}

void Engine::ForEachSubsystem(void (EngineSubsystem::*step)()) {
  // By index: a step may add a subsystem (the first use of the UI makes the event system).
  for (size_t i = 0; i < subsystems_.size(); ++i) (subsystems_[i].get()->*step)();
}

void Engine::SetFocus(bool hasFocus) {
  if (Application::isFocused() == hasFocus) return;
  Application::SetFocusedState(hasFocus);
  world_.SendApplicationFocus(hasFocus);
}

void Engine::SetBackground(bool inBackground) {
  if (Application::isInBackground() == inBackground) return;
  Application::SetBackgroundState(inBackground);
  world_.SendApplicationPause(inBackground);
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->ApplicationPause(inBackground);
}

void Engine::PostToMainThread(std::function<void()> work) {
  std::lock_guard lock(queueMutex_);
  queue_.push_back(std::move(work));
}

void Engine::DrainMainThreadQueue() {
  {
    std::lock_guard lock(queueMutex_);
    if (queue_.empty()) return;
    draining_.swap(queue_);
  }
  for (auto& work : draining_) work();
  draining_.clear();
}

}  // namespace Platform
