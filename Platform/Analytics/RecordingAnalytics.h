#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Analytics/AnalyticsBackend.h"

namespace Platform {

// A double of the analytics SDK for tests: puts itself in place while it lives, answers the
// dependency check with the status it is given (on a worker thread, as the service does) and
// records every call in order.
class RecordingAnalytics : public AnalyticsBackend {
 public:
  // One call as it arrived.
  struct Call {
    // "CheckAndFixDependenciesAsync", "DefaultInstance", "SetConsent",
    // "SetAnalyticsCollectionEnabled", "LogEvent".
    std::string operation;
    // LogEvent: the event's name.
    std::string name;
    // LogEvent: its parameters (a double as its shortest text).
    std::vector<AnalyticsParameter> parameters;
    // LogEvent with a double: its value.
    std::optional<double> number;
    // SetConsent: the settings as given.
    ConsentSettings consent;
    // SetAnalyticsCollectionEnabled: the switch.
    bool enabled = false;
  };

  explicit RecordingAnalytics(DependencyStatus status = DependencyStatus::Available);
  ~RecordingAnalytics() override;
  RecordingAnalytics(const RecordingAnalytics&) = delete;
  RecordingAnalytics& operator=(const RecordingAnalytics&) = delete;

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
  void WaitForDependencyCheck() override;
  const AnalyticsApp& DefaultInstance() override;
  void SetConsent(const ConsentSettings& consent) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
  void LogEvent(std::string_view name, std::string_view parameterName, double value) override;
  bool collectionEnabled() const override;
  int64_t eventsWritten() const override;

  std::vector<Call> calls() const;
  // The operations' names in order.
  std::vector<std::string> operations() const;
  // The thread the last dependency check ran its continuation on.
  std::thread::id continuationThread() const;

 private:
  void Record(Call call);

  const DependencyStatus status_;
  const AnalyticsApp app_;
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  bool collection_ = false;
  std::thread worker_;
  std::thread::id continuationThread_;
};

}  // namespace Platform
