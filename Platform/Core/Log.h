#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

// The engine log: information and error lines to stdout and, when one is set, a file; safe from
// any thread.
class Log {
 public:
  enum class Level { Info, Error };
  using Listener = std::function<void(Level, const std::string&)>;

  static void Info(std::string_view text);
  static void Error(std::string_view text);
  // A float as log lines write it: the shortest text that reads back as the same float ("0.5625").
  static std::string Number(float value);

  // Also appends every line to the file at `path`; an empty path stops that.
  static bool SetFile(const std::string& path);
  // Turns the stdout copy on or off (tests keep their output quiet).
  static void SetConsole(bool enabled);
  // One observer of every line, for tests and the crash reporter; an empty function removes it.
  static void SetListener(Listener listener);

 private:
  static void Write(Level level, std::string_view text);
};

}  // namespace Platform
