#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace Platform {
class Engine;
class HeadlessHost;
}  // namespace Platform

// Runs a headless script: one command a line, '#' starts a comment.
//   wait S | frames N | dump | background | foreground | quit
// The whole script is checked before it runs; a bad line stops the run with exit code 2.
class ScriptRunner {
 public:
  struct Command {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    double number = 0;
  };

  // Reads and checks the script; false with `error` ("line N: ...") on the first bad line.
  bool Load(std::istream& in, std::string& error);
  // Runs the commands; returns the process exit code.
  int Run(Platform::Engine& engine, Platform::HeadlessHost& host, std::ostream& out);

  static constexpr int kBadScript = 2;

 private:
  std::vector<Command> commands_;
};
