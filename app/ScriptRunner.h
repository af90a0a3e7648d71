#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Engine;
class HeadlessHost;
class SoftwareRenderer;
}  // namespace Platform

// Runs a headless script: one command a line, '#' starts a comment.
//   wait S | frames N | dump | background | foreground | quit
//   press X Y | move X Y | release | tap X Y | click NAME | back | screenshot FILE
// Pointer positions are canvas units of the 1080 x 1920 reference field, origin at its bottom
// left, wherever the field sits on the current screen. The whole script is checked before it
// runs; a bad line stops the run with exit code 2, and so does a command that cannot be done
// (a click on no such button, a screenshot that cannot be written).
class ScriptRunner {
 public:
  struct Command {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    double number = 0;
    double x = 0;
    double y = 0;
  };

  ScriptRunner();
  ~ScriptRunner();

  // Reads and checks the script; false with `error` ("line N: ...") on the first bad line.
  bool Load(std::istream& in, std::string& error);
  // Runs the commands; returns the process exit code. On exit code 2, error() says why.
  int Run(Platform::Engine& engine, Platform::HeadlessHost& host, std::ostream& out);
  const std::string& error() const { return error_; }

  static constexpr int kBadScript = 2;

 private:
  // Each returns false (with error_ set) when the command cannot be done.
  bool Pointer(const Command& command, Platform::HeadlessHost& host);
  bool Click(const Command& command, Platform::HeadlessHost& host);
  bool Screenshot(const Command& command);
  bool Fail(const Command& command, const std::string& why);

  std::vector<Command> commands_;
  std::string error_;
  std::unique_ptr<Platform::SoftwareRenderer> renderer_;
};
