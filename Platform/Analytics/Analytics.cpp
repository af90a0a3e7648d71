/*
 * Forwards each analytics call to the backend held in one atomic pointer, or does nothing when it
 * is null. Every method loads the pointer once and uses that copy for both the null check and the
 * call, so a swap on another thread cannot put a null between the two.
 */
#include "Platform/Analytics/Analytics.h"

#include <atomic>

#include "Platform/Analytics/AnalyticsBackend.h"

namespace Platform {
namespace {
std::atomic<AnalyticsBackend*> current{nullptr};
}  // namespace

void Analytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  if (AnalyticsBackend* backend = current.load()) backend->CheckAndFixDependenciesAsync(std::move(continuation));
}

void Analytics::WaitForDependencyCheck() {
  if (AnalyticsBackend* backend = current.load()) backend->WaitForDependencyCheck();
}

const AnalyticsApp& Analytics::DefaultInstance() {
  if (AnalyticsBackend* backend = current.load()) return backend->DefaultInstance();
  // Created on the first call without a backend and never deleted, so the returned reference stays
  // valid even while other statics are destroyed at exit.
  static const AnalyticsApp* const unbacked = new AnalyticsApp{"[DEFAULT]", ""};
  return *unbacked;
}

void Analytics::SetConsent(const ConsentSettings& consent) {
  if (AnalyticsBackend* backend = current.load()) backend->SetConsent(consent);
}

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
  if (AnalyticsBackend* backend = current.load()) backend->SetAnalyticsCollectionEnabled(enabled);
}

void Analytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  if (AnalyticsBackend* backend = current.load()) backend->LogEvent(name, parameters);
}

void Analytics::LogEvent(std::string_view name, std::string_view parameterName, double value) {
  if (AnalyticsBackend* backend = current.load()) backend->LogEvent(name, parameterName, value);
}

bool Analytics::collectionEnabled() {
  AnalyticsBackend* backend = current.load();
  return backend && backend->collectionEnabled();
}

int64_t Analytics::eventsWritten() {
  AnalyticsBackend* backend = current.load();
  return backend ? backend->eventsWritten() : 0;
}

void Analytics::SetBackend(AnalyticsBackend* backend) { current.store(backend); }

AnalyticsBackend* Analytics::backend() { return current.load(); }

// Compares and clears in one atomic step, so a backend that has already been replaced leaves its
// successor in place. On a mismatch the exchange overwrites only the local parameter.
void Analytics::ClearBackend(AnalyticsBackend* backend) { current.compare_exchange_strong(backend, nullptr); }

}  // namespace Platform
