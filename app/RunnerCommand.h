#pragma once
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform {
class Engine;
class HeadlessHost;
class SoftwareRenderer;
}  // namespace Platform

struct RunnerCommand;

// One line of a script, read and checked.
struct ScriptLine {
  // Its line number in the script, for messages.
  int number = 0;
  // The first word.
  std::string name;
  // The words after the command's name (after "ads fill", for a verb of ads).
  std::vector<std::string> args;
  // wait's seconds or frames' count, parsed by the check.
  double value = 0;
  // A pointer command's point in canvas units of the reference field, parsed by the check.
  double x = 0;
  double y = 0;
  // The row of the table it runs; set once the line is checked.
  const RunnerCommand* command = nullptr;
};

// What a command runs on: the program's engine and host, the stream dumps go to, and what the
// runner keeps between commands.
struct RunnerContext {
  Platform::Engine& engine;
  Platform::HeadlessHost& host;
  std::ostream& out;
  // The screenshots' renderer, made again only when the screen's size changes.
  std::unique_ptr<Platform::SoftwareRenderer>& renderer;
  // Why the command could not be done, when its run says kFailed.
  std::string problem;
};

// One runner command: a row of the table that the script's checker, the runner and the README
// test all read. A new command is a new row in RunnerCommand.cpp and a row in the README.
struct RunnerCommand {
  enum class Outcome { kGoOn, kQuit, kFailed };

  // The command's words as a script writes them: "wait", or "ads fill" for a verb of ads.
  const char* name;
  // Its arguments as the README writes them ("X Y", "KIND on|off"); empty when it takes none.
  const char* arguments;
  // Checks the line's arguments while the script loads, parsing numbers into the line; returns
  // why the line is bad, or an empty string when it is good.
  std::string (*check)(ScriptLine& line);
  // Does it; kFailed with context.problem set stops the run with exit code 2.
  Outcome (*run)(RunnerContext& context, const ScriptLine& line);
  // What it does, in one line.
  const char* help;

  // Every command, in the README's order.
  static std::span<const RunnerCommand> Table();
  // Finds the line's row and checks the line against it; returns why the line is bad, or an
  // empty string with line.command set (and a verb's name taken off line.args).
  static std::string Resolve(ScriptLine& line);
};
