#include "Platform/Assets/AssetWorker.h"

#include <exception>
#include <memory>
#include <string>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"

namespace Platform {
namespace {
// The worker of the running engine; set when made, cleared when the engine lets it go.
AssetWorker* current = nullptr;
}  // namespace

AssetWorker::AssetWorker() : thread_([this] { Loop(); }) { current = this; }

AssetWorker::~AssetWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
  if (current == this) current = nullptr;
}

AssetWorker* AssetWorker::ForCurrentEngine() {
  if (current) return current;
  // The engine takes the worker over at the end of the frame, outside its pass over the
  // subsystems (a load may start from inside another subsystem's step). Until then the posted
  // task owns it, so an engine that ends first still joins the thread.
  auto holder = std::make_shared<std::unique_ptr<AssetWorker>>(std::make_unique<AssetWorker>());
  AssetWorker* made = holder->get();
  Engine& engine = Engine::Current();
  engine.PostToMainThread([holder, &engine] {
    AssetWorker* worker = engine.AddSubsystem(std::move(*holder));
    // This frame's late step went by before the engine had the worker; catch up on its work.
    worker->Complete();
  });
  return made;
}

void AssetWorker::Dispatch(std::function<void()> work, std::function<void()> done) {
  if (!Engine::Exists()) {
    work();
    done();
    return;
  }
  ForCurrentEngine()->Submit(Job{std::move(work), std::move(done)});
}

void AssetWorker::Answer(std::function<void()> done) {
  if (!Engine::Exists()) {
    done();
    return;
  }
  ForCurrentEngine()->Submit(Job{nullptr, std::move(done)});
}

void AssetWorker::Submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    // Nothing queued or running: every earlier completion is waiting in `finished_` already, so
    // one without work can join them without a round trip through the worker (a wake-up and a
    // wait on each side, a context switch each when both threads share a core).
    if (!job.work && pending_.empty() && !busy_) {
      finished_.push_back(std::move(job.done));
      return;
    }
    pending_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void AssetWorker::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    if (stopping_) return;
    Job job = std::move(pending_.front());
    pending_.pop_front();
    busy_ = true;
    lock.unlock();
    try {
      if (job.work) job.work();
    } catch (const std::exception& error) {
      Log::Error(std::string("Asset work stopped by an exception: ") + error.what());
    }
    lock.lock();
    busy_ = false;
    finished_.push_back(std::move(job.done));
    if (pending_.empty()) idle_.notify_all();
  }
}

void AssetWorker::LateStep() { Complete(); }

void AssetWorker::Complete() {
  std::vector<std::function<void()>> ready;
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return pending_.empty() && !busy_; });
    ready.swap(finished_);
  }
  // A completion may hand over new work; that completes on the next frame.
  for (auto& done : ready) done();
}

}  // namespace Platform
