/*
 * Reads whole lines from the event log and posts them as JSON, one request at a time. Step drives
 * it all: it settles a finished request through Finish, then lets ReadBatch build the next body
 * and Send start it. place_ marks where reading begins, while inFlight_ holds the place to adopt
 * on acceptance, so a failed batch is simply read again. OnRotate must run before the log renames
 * its file, because both places have to follow the bytes to their new name.
 */
#include "Platform/Analytics/AnalyticsUploader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "Platform/Analytics/AnalyticsEventLog.h"
#include "Platform/Core/Log.h"
#include "Platform/Net/WebRequest.h"

namespace Platform {
namespace {
// An answer to a post is short; a larger one is not what we talk to.
constexpr int64_t kMaxAnswerBytes = 64 * 1024;
}  // namespace

AnalyticsUploader::AnalyticsUploader(Settings settings)
    : settings_(std::move(settings)), retrySeconds_(settings_.firstRetrySeconds) {
  LoadPlace();
}

AnalyticsUploader::~AnalyticsUploader() = default;

std::string AnalyticsUploader::FilePath(bool previous) const {
  return (std::filesystem::path(settings_.folder) /
          (previous ? AnalyticsEventLog::kPreviousFileName : AnalyticsEventLog::kFileName))
      .string();
}

void AnalyticsUploader::LoadPlace() {
  std::ifstream in(std::filesystem::path(settings_.folder) / kPlaceFile);
  // Without a saved place the default stands: the start of the previous file, so the oldest kept
  // lines go first.
  if (!in) return;
  const nlohmann::json saved = nlohmann::json::parse(in, nullptr, false);
  if (!saved.is_object() || !saved.value("file", nlohmann::json()).is_string() ||
      !saved.value("offset", nlohmann::json()).is_number_integer()) {
    Log::Error("The analytics upload's place is damaged; sending the kept events from the start");
    return;
  }
  place_.inPrevious = saved["file"] == AnalyticsEventLog::kPreviousFileName;
  // A negative offset becomes 0 here; one past the end of the file is caught in ReadBatch.
  place_.offset = std::max<int64_t>(0, saved["offset"].get<int64_t>());
}

void AnalyticsUploader::SavePlace() const {
  const std::filesystem::path file = std::filesystem::path(settings_.folder) / kPlaceFile;
  const std::filesystem::path temporary = file.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << nlohmann::json{{"file",
                           place_.inPrevious ? AnalyticsEventLog::kPreviousFileName : AnalyticsEventLog::kFileName},
                          {"offset", place_.offset}}
               .dump()
        << "\n";
    if (!out) return;
  }
  // Whole or not at all: a crash leaves the old place, which at worst sends a batch again.
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
}

// Offset 500 in the current file stays 500 in the previous one, since only the name changes.
// Offset 500 in the previous file becomes 0, the start of the file that replaces it.
AnalyticsUploader::Place AnalyticsUploader::Rotated(Place place) {
  // The current file becomes the previous one; the previous one is gone.
  return place.inPrevious ? Place{true, 0} : Place{true, place.offset};
}

void AnalyticsUploader::OnRotate() {
  if (place_.inPrevious) {
    // What was not sent of the file that goes is lost: the disk cap wins.
    std::ifstream in(FilePath(true), std::ios::binary);
    in.seekg(place_.offset);
    const auto lines = std::count(std::istreambuf_iterator<char>(in), {}, '\n');
    if (lines > 0) Log::Info(std::to_string(lines) + " analytics events were dropped unsent: the log reached its cap");
  }
  place_ = Rotated(place_);
  // The answer to a running post may come after the move, and Finish would otherwise adopt an end
  // that names the wrong file.
  if (inFlight_) inFlight_->end = Rotated(inFlight_->end);
  SavePlace();
}

// Loops until it has at least one event to send, or returns nullopt when the current file holds no
// further whole line. place_ moves here only past content that yields no event; a returned batch
// leaves it for Finish to move.
std::optional<AnalyticsUploader::Batch> AnalyticsUploader::ReadBatch() {
  for (;;) {
    std::ifstream in(FilePath(place_.inPrevious), std::ios::binary);
    std::string chunk;
    if (in) {
      in.seekg(0, std::ios::end);
      const int64_t size = in.tellg();
      // A file shorter than the place is a new one: start it from the beginning.
      if (place_.offset > size) place_.offset = 0;
      in.seekg(place_.offset);
      chunk.resize(static_cast<size_t>(std::min<int64_t>(size - place_.offset, settings_.maxBatchBytes)));
      in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      chunk.resize(static_cast<size_t>(in.gcount()));
    }
    const size_t end = chunk.rfind('\n');
    if (end == std::string::npos) {
      // Nothing whole left here: the previous file is done with, the current one has no more.
      if (!place_.inPrevious) return std::nullopt;
      place_ = {false, 0};
      SavePlace();
      continue;
    }

    nlohmann::json events = nlohmann::json::array();
    size_t start = 0;
    size_t damaged = 0;
    // For the chunk "{}\n{}\n{", end is 5 and start goes 0, 3, 6. The batch then ends 6 bytes on,
    // and the unfinished "{" is read again next time. Stopping at maxBatchEvents leaves the
    // remaining lines in the same way.
    while (start <= end && events.size() < settings_.maxBatchEvents) {
      const size_t newline = chunk.find('\n', start);
      nlohmann::json event =
          nlohmann::json::parse(chunk.begin() + static_cast<std::ptrdiff_t>(start),
                                chunk.begin() + static_cast<std::ptrdiff_t>(newline), nullptr, false);
      if (event.is_object()) {
        events.push_back(std::move(event));
      } else if (newline > start) {
        ++damaged;
      }
      start = newline + 1;
    }
    if (damaged > 0) Log::Info(std::to_string(damaged) + " damaged analytics lines were left out of the upload");
    const Place batchEnd{place_.inPrevious, place_.offset + static_cast<int64_t>(start)};
    // With nothing to post, no answer would ever move the place, and the same lines would be read
    // forever.
    if (events.empty()) {
      place_ = batchEnd;
      SavePlace();
      continue;
    }
    nlohmann::json body{{"app_id", settings_.appId}, {"events", std::move(events)}};
    // The default handler throws on invalid UTF-8; this one writes a replacement character
    // instead.
    return Batch{body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), batchEnd};
  }
}

void AnalyticsUploader::Send(Batch batch) {
  request_ = WebRequest::Post(settings_.endpoint, batch.body, "application/json");
  request_->settings.timeoutSeconds = settings_.timeoutSeconds;
  // A redirect is not followed, and Finish counts a 3xx answer as a failure.
  request_->settings.maxRedirects = 0;
  request_->settings.maxBodyBytes = kMaxAnswerBytes;
  inFlight_ = std::move(batch);
  request_->SendWebRequest();
}

void AnalyticsUploader::Finish(double now) {
  const bool accepted = request_->result() == WebRequest::Result::Success && request_->responseCode() >= 200 &&
                        request_->responseCode() < 300;
  const std::string error = request_->error();
  request_.reset();
  if (accepted) {
    place_ = inFlight_->end;
    SavePlace();
    ++accepted_;
    retrying_ = false;
    retrySeconds_ = settings_.firstRetrySeconds;
    // Lets the Step that called Finish send the next batch at once, so a backlog drains without
    // the batch window.
    nextAttempt_ = now;
  } else {
    Log::Info("Analytics upload failed (" + (error.empty() ? std::string("not accepted") : error) + "); next try in " +
              std::to_string(static_cast<int>(retrySeconds_)) + " s");
    retrying_ = true;
    nextAttempt_ = now + retrySeconds_;
    // With the default settings the waits run 5, 10, 20, 40, 80, 160, 320, then 600 seconds, until
    // an accepted batch resets them.
    retrySeconds_ = std::min(retrySeconds_ * 2, settings_.maxRetrySeconds);
  }
  inFlight_.reset();
  // Step cleared appended_ before reading, so this flag is what makes it look again, for the rest
  // of the log or for the failed batch.
  maybePending_ = true;
}

void AnalyticsUploader::SendSoon() {
  if (!retrying_) nextAttempt_ = 0;
}

void AnalyticsUploader::Step(double now) {
  if (request_) {
    if (!request_->isDone()) return;
    Finish(now);
  }
  if (now < nextAttempt_ || (!appended_ && !maybePending_)) return;
  appended_ = false;
  std::optional<Batch> batch = ReadBatch();
  if (!batch) {
    // Sent through: what comes next waits for company.
    maybePending_ = false;
    // With a window of 30, a log found empty at 100 is not read again until 130, unless SendSoon
    // cuts the wait short.
    nextAttempt_ = now + settings_.batchWindowSeconds;
    return;
  }
  Send(std::move(*batch));
}

}  // namespace Platform
