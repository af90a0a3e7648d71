#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Core/EngineSubsystem.h"

namespace Platform {

// The thread that opens bundles and reads assets off the main thread. A job's work runs on the
// worker; its completion runs on the main thread at the end of the frame the job was handed
// over in (the engine's late step waits for the work to finish), so an asynchronous load always
// completes on the next frame and a headless run stays repeatable.
class AssetWorker : public EngineSubsystem {
 public:
  AssetWorker();
  AssetWorker(const AssetWorker&) = delete;
  AssetWorker& operator=(const AssetWorker&) = delete;
  ~AssetWorker() override;

  // Runs `work` on the worker of the running engine and `done` on the main thread afterwards.
  // Without an engine there are no frames to wait for: both run at once, in the call.
  static void Dispatch(std::function<void()> work, std::function<void()> done);
  // Runs `done` on the main thread when a job handed over now would complete, in the same order
  // with the jobs around it, for an answer known already (an asset read before). The worker is
  // not woken for it unless earlier work is still waiting there.
  static void Answer(std::function<void()> done);

  void LateStep() override;

 private:
  struct Job {
    std::function<void()> work;
    std::function<void()> done;
  };
  static AssetWorker* ForCurrentEngine();
  void Submit(Job job);
  void Loop();
  // Waits until the worker is idle, then runs the completions in hand-over order.
  void Complete();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> pending_;
  // Completions of finished work, for the main thread.
  std::vector<std::function<void()>> finished_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace Platform
