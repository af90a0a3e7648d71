#pragma once
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Platform/Analytics/AnalyticsBackend.h"
#include "Platform/Analytics/AnalyticsEventLog.h"
#include "Platform/Analytics/AnalyticsUploader.h"
#include "Platform/Core/EngineSubsystem.h"

namespace Platform {

class Engine;

// The desktop's analytics service. Events go to the event log (`analytics.jsonl` in the data
// folder, one JSON object a line: name, params, time in ms since 1970, session id, event id)
// once consent to analytics storage was given and collection is switched on; before that they
// are dropped. Once collecting it records by itself:
//   first_open        the first time this data folder collects
//   session_start     when collection starts in a run, and on a return from 30 minutes or more
//                     in the background
//   screen_view       {"screen_name": scene} on each scene entry
//   user_engagement   {"engagement_time_msec": foreground time} on going to the background
// With an endpoint the log is also posted there in batches (AnalyticsUploader).
// The dependency check runs on a worker thread of its own; everything else on any thread.
class LocalAnalyticsService : public EngineSubsystem, public AnalyticsBackend {
 public:
  static constexpr double kSessionTimeoutSeconds = 30 * 60;
  // Beyond these an event's name, a parameter's name or value is cut, and parameters dropped.
  static constexpr size_t kMaxNameBytes = 40;
  static constexpr size_t kMaxValueBytes = 100;
  static constexpr size_t kMaxParameters = 25;
  // Holds whether first_open has been recorded.
  static constexpr const char* kStateFile = "analytics-state.json";

  struct Options {
    std::string dataFolder;
    std::string appId;
    // An https address to post batches to; empty for none.
    std::string endpoint;
    int64_t rotateBytes = AnalyticsEventLog::kDefaultRotateBytes;
    AnalyticsUploader::Settings upload;
    // The app's real time in seconds (default: the engine's unscaled clock).
    std::function<double()> clock;
    // Milliseconds since 1970, for the events' times and session ids (default: the system's).
    std::function<int64_t()> wallClockMs;
  };

  // Adds the service for the app's data folder and identifier, posting to the build setting
  // `analyticsEndpoint` when that is an https address, and puts it behind Analytics.
  static LocalAnalyticsService* Install(Engine& engine);
  // Whether `endpoint` may be posted to: an https address.
  static bool IsUploadAddress(const std::string& endpoint);

  explicit LocalAnalyticsService(Options options);
  ~LocalAnalyticsService() override;
  LocalAnalyticsService(const LocalAnalyticsService&) = delete;
  LocalAnalyticsService& operator=(const LocalAnalyticsService&) = delete;

  // The SDK.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
  void WaitForDependencyCheck() override;
  const AnalyticsApp& DefaultInstance() override;
  void SetConsent(const ConsentSettings& consent) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
  void LogEvent(std::string_view name, std::string_view parameterName, double value) override;
  bool collectionEnabled() const override;
  int64_t eventsWritten() const override;

  // The engine.
  void LateStep() override;
  void ApplicationPause(bool paused) override;
  void SceneLoaded(const std::string& name) override;

  // What the dependency check finds for a data folder.
  static DependencyStatus CheckDependencies(const std::string& dataFolder);
  const AnalyticsUploader* uploader() const { return uploader_.get(); }

 private:
  // Under mutex_.
  bool Collecting() const;
  // Consent and the switch are both on now and were not before.
  void CollectingStarted();
  // A new session id; its events count from 1.
  void BeginSession();
  void Write(std::string_view name, nlohmann::ordered_json params);
  bool FirstOpenRecorded() const;
  void RecordFirstOpen() const;

  Options options_;
  const AnalyticsApp app_;
  mutable std::mutex mutex_;
  AnalyticsEventLog log_;
  std::unique_ptr<AnalyticsUploader> uploader_;
  bool consentGiven_ = false;
  bool analyticsStorageGranted_ = false;
  bool collectionEnabled_ = false;
  // Collection has started in this run (first_open and the first session_start are behind).
  bool started_ = false;
  int64_t sessionId_ = 0;
  int64_t sequence_ = 0;
  double foregroundSince_ = 0;
  double backgroundSince_ = 0;
  bool inBackground_ = false;
  std::atomic<int64_t> written_{0};

  std::mutex workerMutex_;
  std::thread worker_;
};

}  // namespace Platform
