/*
 * Appends lines to a size-capped log through one stdio handle, which the first Append opens and
 * later calls reuse. Before writing, Append compares the new length with the cap; Rotate then
 * closes and renames the full file, and a second Open starts the next one.
 */
#include "Platform/Analytics/AnalyticsEventLog.h"

#include <filesystem>
#include <system_error>

#include "Platform/Core/Log.h"

namespace Platform {

AnalyticsEventLog::AnalyticsEventLog(std::string folder, int64_t rotateBytes)
    : folder_(std::move(folder)), rotateBytes_(rotateBytes) {}

AnalyticsEventLog::~AnalyticsEventLog() {
  if (file_) std::fclose(file_);
}

std::string AnalyticsEventLog::path() const { return (std::filesystem::path(folder_) / kFileName).string(); }

std::string AnalyticsEventLog::previousPath() const {
  return (std::filesystem::path(folder_) / kPreviousFileName).string();
}

bool AnalyticsEventLog::Open() {
  file_ = std::fopen(path().c_str(), "ab+");
  if (!file_) return false;
  std::fseek(file_, 0, SEEK_END);
  size_ = std::ftell(file_);
  // A run that died in the middle of a line left it unfinished: end it, so the next line
  // stands on its own.
  if (size_ > 0) {
    std::fseek(file_, -1, SEEK_END);
    const int last = std::fgetc(file_);
    // C requires a reposition between reading and writing the same stream, so this seek must stay
    // before the fputc.
    std::fseek(file_, 0, SEEK_END);
    if (last != '\n' && std::fputc('\n', file_) != EOF) ++size_;
  }
  return true;
}

void AnalyticsEventLog::Rotate() {
  if (beforeRotate) beforeRotate();
  std::fclose(file_);
  file_ = nullptr;
  std::error_code error;
  std::filesystem::rename(path(), previousPath(), error);
  // If the rename fails, the old file is dropped, so the log still starts again from empty.
  if (error) std::filesystem::remove(path(), error);
  size_ = 0;
}

bool AnalyticsEventLog::Append(const std::string& line) {
  const int64_t bytes = static_cast<int64_t>(line.size()) + 1;
  bool ready = file_ || Open();
  // With a cap of 100 and size_ 90, a 9-character line fits exactly (90 + 10) and a 10-character
  // one rotates. An empty file is never rotated, so an oversized line is still written.
  if (ready && size_ > 0 && size_ + bytes > rotateBytes_) {
    Rotate();
    ready = Open();
  }
  const bool written = ready && std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                       std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
  if (!written) {
    if (!failed_) Log::Error("Analytics events cannot be written to " + path());
    failed_ = true;
    return false;
  }
  size_ += bytes;
  return true;
}

}  // namespace Platform
