#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "Platform/Analytics/AnalyticsTypes.h"

namespace Platform {

// What stands behind the Analytics calls: the desktop's local service, or a test's double.
// Every operation may be called from any thread.
class AnalyticsBackend {
 public:
  virtual ~AnalyticsBackend() = default;

  // Checks what the service needs on a worker thread, then runs `continuation` with the result
  // on that same thread.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
  // Returns once a check in progress and its continuation have finished.
  virtual void WaitForDependencyCheck() = 0;
  virtual const AnalyticsApp& DefaultInstance() = 0;
  virtual void SetConsent(const ConsentSettings& consent) = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
  virtual void LogEvent(std::string_view name, std::string_view parameterName, double value) = 0;

  // For the runner's dump.
  virtual bool collectionEnabled() const = 0;
  // Events stored (or, for a double, received) since the program started.
  virtual int64_t eventsWritten() const = 0;
};

}  // namespace Platform
