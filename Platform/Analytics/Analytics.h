#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "Platform/Analytics/AnalyticsTypes.h"

namespace Platform {

class AnalyticsBackend;

// The analytics SDK as the game sees it. The calls go to the backend in place: on the desktop
// the local service (LocalAnalyticsService), in tests a double (RecordingAnalytics). With none
// in place they do nothing. Safe from any thread. The crash reporter is CrashReporter.
//
//   Analytics::CheckAndFixDependenciesAsync([](DependencyStatus status) { ...worker thread... });
//   Analytics::SetConsent({{ConsentType::AnalyticsStorage, ConsentStatus::Granted}});
//   Analytics::SetAnalyticsCollectionEnabled(true);
//   Analytics::LogEvent("level_end", {{"level", "3"}});
class Analytics {
 public:
  // Checks the service's dependencies asynchronously; `continuation` runs on a worker thread
  // with the result. Without a backend it never runs.
  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
  // Waits for a dependency check in progress and its continuation (tests, the dump).
  static void WaitForDependencyCheck();
  // The default app instance; without a backend, one named "[DEFAULT]" that nothing backs.
  static const AnalyticsApp& DefaultInstance();
  static void SetConsent(const ConsentSettings& consent);
  static void SetAnalyticsCollectionEnabled(bool enabled);
  static void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);
  static void LogEvent(std::string_view name, std::string_view parameterName, double value);

  static bool collectionEnabled();
  static int64_t eventsWritten();

  // The backend the calls go to (not owned); null for none. A backend going away sets null.
  static void SetBackend(AnalyticsBackend* backend);
  static AnalyticsBackend* backend();
  // Sets null only when `backend` is the one in place.
  static void ClearBackend(AnalyticsBackend* backend);
};

}  // namespace Platform
