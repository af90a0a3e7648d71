#pragma once
// Helpers shared by the suites: a quiet engine on the manual clock and a log recorder.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Core/Application.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"
#include "Platform/Host/HeadlessHost.h"
#include "TempDataFolder.h"

// Records every log line while it lives, and keeps stdout quiet.
class LogRecorder {
 public:
  LogRecorder() {
    Platform::Log::SetConsole(false);
    Platform::Log::SetListener([this](Platform::Log::Level level, const std::string& text) {
      std::lock_guard lock(mutex_);
      lines_.push_back(text);
      if (level == Platform::Log::Level::Error) errors_.push_back(text);
    });
  }
  ~LogRecorder() {
    Platform::Log::SetListener(nullptr);
    Platform::Log::SetConsole(true);
  }
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  std::vector<std::string> errors() const {
    std::lock_guard lock(mutex_);
    return errors_;
  }
  bool Contains(const std::string& text) const {
    const auto all = lines();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  // Index of the first line equal to `text`, or -1.
  int IndexOf(const std::string& text) const {
    const auto all = lines();
    auto it = std::find(all.begin(), all.end(), text);
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::vector<std::string> errors_;
};

// An engine on the manual clock, with a log recorder; one per test.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    Platform::Application::Reset();
    dataFolder.Use();
  }
  void Frames(int count) { host.RunFrames(count); }
  void Seconds(double seconds) { host.RunSeconds(seconds); }

  TempDataFolder dataFolder;
  LogRecorder log;
  Platform::Engine engine;
  Platform::HeadlessHost host{engine};
};
