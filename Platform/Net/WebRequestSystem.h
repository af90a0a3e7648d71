#pragma once
#include <memory>
#include <vector>

#include "Platform/Core/EngineSubsystem.h"

namespace Platform {

class Engine;
class WebRequest;

// Runs the web requests: one libcurl multi handle, driven without threads of its own by a poll
// in the late step of every frame, which moves the transfers on, updates their progress and
// completes those that ended. One at a time; requests reach it through Current().
class WebRequestSystem : public EngineSubsystem {
 public:
  // Adds the web request system to `engine`, or returns the one already there.
  static WebRequestSystem* Install(Engine& engine);
  // The system in use, or null when none is installed.
  static WebRequestSystem* Current();

  WebRequestSystem();
  WebRequestSystem(const WebRequestSystem&) = delete;
  WebRequestSystem& operator=(const WebRequestSystem&) = delete;
  // Requests still running fail ("aborted") and are left alone.
  ~WebRequestSystem() override;

  void LateStep() override { Poll(); }
  // Moves every transfer on as far as it goes without waiting, then completes those that ended.
  void Poll();
  // Blocks until one of the transfers has something to do or `milliseconds` pass; returns at
  // once when none runs. For loops that run frames faster than real time (tests, tools), so
  // that they wait for the network instead of spinning.
  void WaitForActivity(int milliseconds);
  // Requests sent and not yet done.
  size_t ActiveCount() const { return active_.size(); }

  // libcurl's multi handle (WebRequestSystem.cpp).
  struct Multi;

 private:
  friend class WebRequest;
  // Starts the request's prepared transfer; false (with `error` set) when libcurl refuses it.
  bool Start(WebRequest* request, std::string& error);
  // Takes a running request's transfer out of the multi handle.
  void Stop(WebRequest* request);

  std::unique_ptr<Multi> multi_;
  // Requests running now, in the order they were sent.
  std::vector<WebRequest*> active_;
};

}  // namespace Platform
