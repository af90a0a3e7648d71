#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "RunnerCommand.h"

// Runs a headless script: one command a line, '#' starts a comment; the commands are the rows
// of RunnerCommand's table.
// Pointer positions are canvas units of the 1080 x 1920 reference field, origin at its bottom
// left, wherever the field sits on the current screen. The whole script is checked before it
// runs; a bad line stops the run with exit code 2, and so does a command that cannot be done
// (a click on no such button, a screenshot that cannot be written).
class ScriptRunner {
 public:
  ScriptRunner();
  ~ScriptRunner();

  // Reads and checks the script; false with `error` ("line N: ...") on the first bad line, a
  // line longer than kMaxLineLength or a script longer than kMaxScriptBytes.
  bool Load(std::istream& in, std::string& error);
  // The same for a file, which must be a regular file ("PATH: ..." or "cannot read ..." in
  // `error` otherwise).
  bool LoadFile(const std::string& path, std::string& error);
  // Runs the commands; returns the process exit code. On exit code 2, error() says why.
  int Run(Platform::Engine& engine, Platform::HeadlessHost& host, std::ostream& out);
  const std::string& error() const { return error_; }

  static constexpr int kBadScript = 2;
  // Far beyond any script written by hand or by a tool; they keep a wrong file (a device, a
  // binary) from being read without end.
  static constexpr size_t kMaxLineLength = 4096;
  static constexpr size_t kMaxScriptBytes = 4 * 1024 * 1024;

 private:
  std::vector<ScriptLine> lines_;
  std::string error_;
  std::unique_ptr<Platform::SoftwareRenderer> renderer_;
};
