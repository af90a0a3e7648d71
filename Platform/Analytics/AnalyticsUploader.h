#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

class WebRequest;

// Posts the event log in batches to an https endpoint over the web request layer (certificates
// checked there), from the place the last accepted batch ended. That place is kept in
// `analytics-upload.json` in the data folder and moves only when the server has answered 2xx:
// a batch that failed, or was under way when the program ended, is sent again later; one that
// was accepted is never sent again. Main thread only.
//
// Body: {"app_id": "...", "events": [<the log's lines, as they are>]}; each event carries an
// "id" unique to it, so a server may drop a batch it sees twice (an answer lost on the way).
class AnalyticsUploader {
 public:
  static constexpr const char* kPlaceFile = "analytics-upload.json";

  struct Settings {
    std::string endpoint;
    std::string appId;
    // The data folder with the event log.
    std::string folder;
    // After the log is sent through, new events wait this long, to go together.
    double batchWindowSeconds = 30;
    // The wait after a failure, doubled after each further one up to the maximum.
    double firstRetrySeconds = 5;
    double maxRetrySeconds = 600;
    size_t maxBatchEvents = 100;
    size_t maxBatchBytes = 64 * 1024;
    // Seconds allowed for one post.
    double timeoutSeconds = 30;
  };

  explicit AnalyticsUploader(Settings settings);
  ~AnalyticsUploader();
  AnalyticsUploader(const AnalyticsUploader&) = delete;
  AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

  // The event log is about to move its file aside.
  void OnRotate();
  // New lines were appended to the log.
  void NoteAppended() { appended_ = true; }
  // Sends what waits at the next step, unless it is waiting after a failure (the app goes to
  // the background).
  void SendSoon();
  // Each frame, with the app's time in seconds.
  void Step(double now);

  bool sending() const { return request_ != nullptr; }
  // Batches the server accepted this run.
  int acceptedBatches() const { return accepted_; }

 private:
  // Where the next batch starts: in the previous file or the current one, at a byte offset.
  struct Place {
    bool inPrevious = true;
    int64_t offset = 0;
  };
  struct Batch {
    std::string body;
    // Where the place moves once the server accepts it.
    Place end;
  };

  std::optional<Batch> ReadBatch();
  void Send(Batch batch);
  void Finish(double now);
  // A place after the log moved its file aside.
  static Place Rotated(Place place);
  std::string FilePath(bool previous) const;
  void LoadPlace();
  void SavePlace() const;

  const Settings settings_;
  Place place_;
  std::shared_ptr<WebRequest> request_;
  std::optional<Batch> inFlight_;
  // The app time before which nothing is sent.
  double nextAttempt_ = 0;
  double retrySeconds_;
  bool retrying_ = false;
  // Lines may wait to be sent (from earlier runs, or after a batch went).
  bool maybePending_ = true;
  bool appended_ = false;
  int accepted_ = 0;
};

}  // namespace Platform
