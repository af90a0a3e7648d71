/*
 * Sets itself as the Analytics backend and turns the SDK calls into Call entries, which Record
 * appends to one list under mutex_. The dependency check passes a fixed status to its continuation
 * on a worker thread, one worker at a time. Waiting and the query methods leave no entry, and the
 * queries return copies, so a test can read while other threads still log.
 */
#include "Platform/Analytics/RecordingAnalytics.h"

#include <charconv>

#include "Platform/Analytics/Analytics.h"

namespace Platform {
namespace {
RecordingAnalytics::Call Named(const char* operation) {
  RecordingAnalytics::Call call;
  call.operation = operation;
  return call;
}
}  // namespace

RecordingAnalytics::RecordingAnalytics(DependencyStatus status) : status_(status), app_{"[DEFAULT]", "test"} {
  Analytics::SetBackend(this);
}

// The worker is joined while this is still the backend, so a continuation that logs through
// Analytics can still be recorded.
RecordingAnalytics::~RecordingAnalytics() {
  WaitForDependencyCheck();
  Analytics::ClearBackend(this);
}

void RecordingAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  // Recorded before the thread starts, so this entry precedes whatever its continuation records.
  Record(Named("CheckAndFixDependenciesAsync"));
  WaitForDependencyCheck();
  worker_ = std::thread([this, continuation = std::move(continuation)] {
    {
      std::lock_guard lock(mutex_);
      continuationThread_ = std::this_thread::get_id();
    }
    // Runs after the lock is released: the continuation may call back into this object, and mutex_
    // is not recursive.
    if (continuation) continuation(status_);
  });
}

void RecordingAnalytics::WaitForDependencyCheck() {
  if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

const AnalyticsApp& RecordingAnalytics::DefaultInstance() {
  Record(Named("DefaultInstance"));
  return app_;
}

void RecordingAnalytics::SetConsent(const ConsentSettings& consent) {
  Call call = Named("SetConsent");
  call.consent = consent;
  Record(std::move(call));
}

void RecordingAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  {
    // The scope ends before Record, which locks the same mutex.
    std::lock_guard lock(mutex_);
    collection_ = enabled;
  }
  Call call = Named("SetAnalyticsCollectionEnabled");
  call.enabled = enabled;
  Record(std::move(call));
}

void RecordingAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  Call call = Named("LogEvent");
  call.name = name;
  call.parameters = parameters;
  Record(std::move(call));
}

void RecordingAnalytics::LogEvent(std::string_view name, std::string_view parameterName, double value) {
  char text[32];
  // Without a format, to_chars writes the shortest text that reads back as the same double, such
  // as "0.5". It adds no terminator, so the end pointer bounds the string.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  Call call = Named("LogEvent");
  call.name = name;
  call.parameters = {{std::string(parameterName), std::string(text, end)}};
  call.number = value;
  Record(std::move(call));
}

bool RecordingAnalytics::collectionEnabled() const {
  std::lock_guard lock(mutex_);
  return collection_;
}

// Counts recorded LogEvent calls whether or not collection was enabled.
int64_t RecordingAnalytics::eventsWritten() const {
  std::lock_guard lock(mutex_);
  int64_t events = 0;
  for (const Call& call : calls_) events += call.operation == "LogEvent" ? 1 : 0;
  return events;
}

std::vector<RecordingAnalytics::Call> RecordingAnalytics::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<std::string> RecordingAnalytics::operations() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  for (const Call& call : calls_) names.push_back(call.operation);
  return names;
}

std::thread::id RecordingAnalytics::continuationThread() const {
  std::lock_guard lock(mutex_);
  return continuationThread_;
}

void RecordingAnalytics::Record(Call call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

}  // namespace Platform
