#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace Platform {

// The local service's event file: one JSON object a line in `analytics.jsonl` in the data
// folder. A line that would take the file past the cap first moves it aside to
// `analytics.1.jsonl` (dropping the one there), so the two never hold much more than twice the
// cap. Opened on the first line, so a run that records nothing leaves no file.
class AnalyticsEventLog {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr const char* kPreviousFileName = "analytics.1.jsonl";
  static constexpr int64_t kDefaultRotateBytes = 1024 * 1024;

  AnalyticsEventLog(std::string folder, int64_t rotateBytes);
  ~AnalyticsEventLog();
  AnalyticsEventLog(const AnalyticsEventLog&) = delete;
  AnalyticsEventLog& operator=(const AnalyticsEventLog&) = delete;

  // Appends `line` (no newline in it) and a newline, flushed at once so a crash keeps it.
  // False when the file cannot be written (logged once).
  bool Append(const std::string& line);

  std::string path() const;
  std::string previousPath() const;

  // Told just before the file is moved aside (the uploader moves its place with it).
  std::function<void()> beforeRotate;

 private:
  bool Open();
  void Rotate();

  const std::string folder_;
  const int64_t rotateBytes_;
  std::FILE* file_ = nullptr;
  // Bytes in the file now.
  int64_t size_ = 0;
  // A write failed and was logged; later failures are quiet.
  bool failed_ = false;
};

}  // namespace Platform
