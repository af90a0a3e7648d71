/*
 * Turns analytics calls and engine callbacks into JSON lines in the event log, and tells the
 * uploader, if there is one, after each appended line. Consent and the collection switch meet in
 * Collecting(), which the event paths test under mutex_ before they reach Write. The first time
 * collecting becomes possible in a run opens a session; later returns from the background decide
 * whether a new one begins. The dependency check runs apart from all this, on a worker thread
 * guarded by workerMutex_.
 */
#include "Platform/Analytics/LocalAnalyticsService.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "Platform/Analytics/Analytics.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/BuildSettings.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"

namespace Platform {
namespace {

std::string Cut(std::string_view text, size_t maxBytes) {
  return std::string(text.substr(0, Utf8PrefixLength(text, maxBytes)));
}

int64_t SystemMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

bool LocalAnalyticsService::IsUploadAddress(const std::string& endpoint) {
  constexpr std::string_view scheme = "https://";
  return endpoint.size() > scheme.size() && endpoint.compare(0, scheme.size(), scheme) == 0;
}

LocalAnalyticsService* LocalAnalyticsService::Install(Engine& engine) {
  Options options;
  options.dataFolder = Application::persistentDataPath();
  options.appId = Application::identifier();
  const std::string endpoint = BuildSettings::Get("analyticsEndpoint");
  if (IsUploadAddress(endpoint)) {
    options.endpoint = endpoint;
  } else if (!endpoint.empty()) {
    // An empty endpoint is the quiet case: nothing is logged, and no uploader is built later.
    Log::Error("The analytics endpoint is not an https address; events are kept on this machine only");
  }
  return engine.AddSubsystem(std::make_unique<LocalAnalyticsService>(std::move(options)));
}

// app_ and log_ read options_, not the moved-from parameter. This works because options_ is
// declared before them in the class and so is initialised first.
LocalAnalyticsService::LocalAnalyticsService(Options options)
    : options_(std::move(options)), app_{"[DEFAULT]", options_.appId}, log_(options_.dataFolder, options_.rotateBytes) {
  if (!options_.clock) options_.clock = [] { return Time::unscaledTime(); };
  if (!options_.wallClockMs) options_.wallClockMs = &SystemMilliseconds;
  if (!options_.endpoint.empty()) {
    // Works on a copy of the upload settings; endpoint, app id and folder from the options replace
    // whatever that copy held.
    AnalyticsUploader::Settings upload = options_.upload;
    upload.endpoint = options_.endpoint;
    upload.appId = options_.appId;
    upload.folder = options_.dataFolder;
    uploader_ = std::make_unique<AnalyticsUploader>(std::move(upload));
    // The hook holds a bare pointer, valid only as long as uploader_ keeps this same object.
    log_.beforeRotate = [uploader = uploader_.get()] { uploader->OnRotate(); };
  }
  // Registered last, since calls may arrive as soon as the backend is set and they need the clocks
  // and the uploader.
  Analytics::SetBackend(this);
}

// Withdraws from Analytics before joining the worker. The join is needed because destroying a
// joinable std::thread ends the program.
LocalAnalyticsService::~LocalAnalyticsService() {
  Analytics::ClearBackend(this);
  WaitForDependencyCheck();
}

DependencyStatus LocalAnalyticsService::CheckDependencies(const std::string& dataFolder) {
  std::error_code error;
  // The error_code overload makes a failed lookup count as "not a directory" instead of throwing.
  if (dataFolder.empty() || !std::filesystem::is_directory(dataFolder, error))
    return DependencyStatus::UnavailableMissing;
  if (access(dataFolder.c_str(), W_OK) != 0) return DependencyStatus::UnavailablePermission;
  return DependencyStatus::Available;
}

void LocalAnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  std::lock_guard lock(workerMutex_);
  // Assigning to a joinable std::thread would terminate the program, so a second check blocks here
  // until the first continuation has returned.
  if (worker_.joinable()) worker_.join();
  // The worker gets its own copy of the folder and calls a static function, so the check itself
  // touches no member.
  worker_ = std::thread([folder = options_.dataFolder, continuation = std::move(continuation)] {
    const DependencyStatus status = CheckDependencies(folder);
    if (continuation) continuation(status);
  });
}

void LocalAnalyticsService::WaitForDependencyCheck() {
  std::lock_guard lock(workerMutex_);
  // The id test keeps a continuation that calls this from joining its own thread.
  if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

const AnalyticsApp& LocalAnalyticsService::DefaultInstance() { return app_; }

// Any call counts as consent given, but only an AnalyticsStorage entry changes the grant; without
// one the earlier grant stays. Comparing Collecting() before and after runs CollectingStarted only
// on the change from off to on.
void LocalAnalyticsService::SetConsent(const ConsentSettings& consent) {
  std::lock_guard lock(mutex_);
  const bool before = Collecting();
  consentGiven_ = true;
  for (const auto& [type, status] : consent)
    if (type == ConsentType::AnalyticsStorage) analyticsStorageGranted_ = status == ConsentStatus::Granted;
  if (!before && Collecting()) CollectingStarted();
}

// Uses the same before-and-after test as SetConsent, so consent and the switch may come in either
// order and the later one starts collection.
void LocalAnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  const bool before = Collecting();
  collectionEnabled_ = enabled;
  if (!before && Collecting()) CollectingStarted();
}

bool LocalAnalyticsService::Collecting() const {
  return consentGiven_ && analyticsStorageGranted_ && collectionEnabled_;
}

void LocalAnalyticsService::CollectingStarted() {
  // Restarted on each change to collecting, so time spent with collection off is not counted as
  // engagement.
  foregroundSince_ = options_.clock();
  // Switched off and on again within a run, the session goes on.
  if (started_) return;
  started_ = true;
  const bool firstOpen = !FirstOpenRecorded();
  // The session begins before any write so that first_open already carries its id: in session
  // 1700000000 it becomes "1700000000-1" and session_start "1700000000-2".
  BeginSession();
  if (firstOpen) {
    Write("first_open", nlohmann::ordered_json::object());
    // Saved after the event, so a program that dies in between may write first_open again in its
    // next run rather than never.
    RecordFirstOpen();
  }
  Write("session_start", nlohmann::ordered_json::object());
}

// Taking the larger value keeps ids rising when the wall clock is set back or has not moved on.
// With sessionId_ at 1700000000 and a clock at 1700000000500 ms, the division gives 1700000000
// again, so the new id is 1700000001.
void LocalAnalyticsService::BeginSession() {
  // Seconds since 1970 at its start, as such ids go; never the same twice in a run.
  sessionId_ = std::max(sessionId_ + 1, options_.wallClockMs() / 1000);
  sequence_ = 0;
}

bool LocalAnalyticsService::FirstOpenRecorded() const {
  std::ifstream in(std::filesystem::path(options_.dataFolder) / kStateFile);
  // With exceptions off, a missing or broken file parses to a discarded value, which is not an
  // object and so reads as "not recorded".
  const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
  return state.is_object() && state.value("first_open", false);
}

// Writes a temporary file and renames it over the real one, so a reader never meets a half-written
// state. The inner scope closes the stream before the rename.
void LocalAnalyticsService::RecordFirstOpen() const {
  const std::filesystem::path file = std::filesystem::path(options_.dataFolder) / kStateFile;
  const std::filesystem::path temporary = file.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << nlohmann::json{{"first_open", true}}.dump() << "\n";
    if (!out) return;
  }
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
}

// The caller holds mutex_, which guards the session id and sequence. The sequence number is used
// up even when the append fails, so ids can have gaps, while written_ counts only appended lines.
void LocalAnalyticsService::Write(std::string_view name, nlohmann::ordered_json params) {
  nlohmann::ordered_json line;
  line["name"] = Cut(name, kMaxNameBytes);
  line["params"] = std::move(params);
  line["time"] = options_.wallClockMs();
  line["session_id"] = sessionId_;
  line["id"] = std::to_string(sessionId_) + "-" + std::to_string(++sequence_);
  // Texts that are not UTF-8 are written with replacement characters rather than refused.
  if (!log_.Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))) return;
  written_.fetch_add(1);
  if (uploader_) uploader_->NoteAppended();
}

void LocalAnalyticsService::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  std::lock_guard lock(mutex_);
  if (!Collecting()) return;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // Names that are equal after the cut share one key, and the later value wins.
  for (size_t i = 0; i < parameters.size() && i < kMaxParameters; ++i)
    params[Cut(parameters[i].name, kMaxNameBytes)] = Cut(parameters[i].value, kMaxValueBytes);
  Write(name, std::move(params));
}

void LocalAnalyticsService::LogEvent(std::string_view name, std::string_view parameterName, double value) {
  std::lock_guard lock(mutex_);
  if (!Collecting()) return;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // Stored as a JSON number, not text; NaN or infinity is dumped as null.
  params[Cut(parameterName, kMaxNameBytes)] = value;
  Write(name, std::move(params));
}

bool LocalAnalyticsService::collectionEnabled() const {
  std::lock_guard lock(mutex_);
  return collectionEnabled_;
}

int64_t LocalAnalyticsService::eventsWritten() const { return written_.load(); }

void LocalAnalyticsService::LateStep() {
  // uploader_ is set only in the constructor, so it can be tested without the lock. Step runs
  // under mutex_ and so cannot overlap an append made by Write.
  if (!uploader_) return;
  std::lock_guard lock(mutex_);
  uploader_->Step(options_.clock());
}

// A repeated pause or resume matches neither branch and changes nothing.
void LocalAnalyticsService::ApplicationPause(bool paused) {
  std::lock_guard lock(mutex_);
  const double now = options_.clock();
  if (paused && !inBackground_) {
    inBackground_ = true;
    backgroundSince_ = now;
    if (Collecting()) {
      // Adding a half rounds to the nearest millisecond: 2.3456 s gives 2345.6 + 0.5 = 2346.1, cut
      // to 2346.
      const auto foregroundMs = static_cast<int64_t>((now - foregroundSince_) * 1000.0 + 0.5);
      Write("user_engagement", {{"engagement_time_msec", foregroundMs}});
    }
    // A phone may end a program in the background without a word.
    if (uploader_) uploader_->SendSoon();
  } else if (!paused && inBackground_) {
    inBackground_ = false;
    // Exactly 1800 seconds away already starts a new session; 1799 continues the old one.
    if (Collecting() && started_ && now - backgroundSince_ >= kSessionTimeoutSeconds) {
      BeginSession();
      Write("session_start", nlohmann::ordered_json::object());
    }
    // Reset on each return, even a short one, so the next user_engagement covers only this stretch
    // in the foreground.
    foregroundSince_ = now;
  }
}

void LocalAnalyticsService::SceneLoaded(const std::string& name) {
  std::lock_guard lock(mutex_);
  if (Collecting()) Write("screen_view", {{"screen_name", name}});
}

}  // namespace Platform
