/*
 * Writes tagged lines to an optional file and to stdout, then passes the untagged text to one
 * listener. All settings sit in one shared state behind a mutex, which also keeps lines from
 * different threads from mixing.
 */
#include "Platform/Core/Log.h"

#include <charconv>
#include <cstdio>
#include <mutex>

namespace Platform {
namespace {

struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  bool console = true;
  Log::Listener listener;
};

LogState& State() {
  static LogState* state = new LogState();  // never destroyed: threads may log during exit
  return *state;
}

}  // namespace

void Log::Info(std::string_view text) { Write(Level::Info, text); }

std::string Log::Number(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating zero, so the end comes from result.ptr.
  return std::string(text, result.ptr);
}
void Log::Error(std::string_view text) { Write(Level::Error, text); }

bool Log::SetFile(const std::string& path) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // The old file is closed before the new one is opened; if opening fails, no file is set and
  // false is returned.
  if (state.file) {
    std::fclose(state.file);
    state.file = nullptr;
  }
  if (path.empty()) return true;
  state.file = std::fopen(path.c_str(), "a");
  return state.file != nullptr;
}

void Log::SetConsole(bool enabled) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.console = enabled;
}

void Log::SetListener(Listener listener) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.listener = std::move(listener);
}

void Log::Write(Level level, std::string_view text) {
  LogState& state = State();
  Listener listener;
  {
    std::lock_guard lock(state.mutex);
    const char* tag = level == Level::Error ? "[error] " : "[info] ";
    for (std::FILE* out : {state.file, state.console ? stdout : nullptr}) {
      if (!out) continue;
      // A string_view need not end in a zero, so its length is passed along.
      std::fprintf(out, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
      // Flushed line by line, so that a crash doesn't lose what was already logged.
      std::fflush(out);
    }
    // Copied under the lock, so SetListener may replace the original while this copy runs.
    listener = state.listener;
  }
  // Called outside the lock so a listener may log again.
  if (listener) listener(level, std::string(text));
}

}  // namespace Platform
