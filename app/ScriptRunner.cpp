/*
 * Loads a script into a list of checked lines, then runs them in order against the engine and
 * host. Load must succeed before Run, which calls each line's command without testing it. The
 * first failed command ends the run, and its message is kept for error().
 */
#include "ScriptRunner.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <sstream>

#include "Platform/Core/Application.h"
#include "Platform/Render/SoftwareRenderer.h"
#include "Scripts/Game/Data/GameDataMgr.h"

ScriptRunner::ScriptRunner() = default;
// Defined here, where SoftwareRenderer is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
ScriptRunner::~ScriptRunner() = default;

namespace {

enum class LineRead { kLine, kEnd, kTooLong };

// One line without its '\n', read no further than `limit` characters.
LineRead ReadLine(std::istream& in, size_t limit, std::string& text, size_t& bytesRead) {
  text.clear();
  std::streambuf& buffer = *in.rdbuf();
  for (;;) {
    const int c = buffer.sbumpc();
    // A last line without '\n' still counts as a line; kEnd is given only when nothing was read.
    if (c == std::char_traits<char>::eof()) return text.empty() ? LineRead::kEnd : LineRead::kLine;
    ++bytesRead;
    if (c == '\n') return LineRead::kLine;
    // Tested after the newline, so a line of exactly `limit` characters passes and one more is
    // refused. Memory stays bounded even when the input has no newline at all.
    if (text.size() == limit) return LineRead::kTooLong;
    text.push_back(static_cast<char>(c));
  }
}

}  // namespace

bool ScriptRunner::LoadFile(const std::string& path, std::string& error) {
  std::error_code failure;
  // Asked before opening, since opening a pipe could block. A missing file fails here too.
  if (!std::filesystem::is_regular_file(path, failure)) {
    error = "cannot read the script " + path + ": not a regular file";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read the script " + path;
    return false;
  }
  if (Load(file, error)) return true;
  error = path + ": " + error;
  return false;
}

bool ScriptRunner::Load(std::istream& in, std::string& error) {
  std::string text;
  int line = 0;
  size_t bytesRead = 0;
  for (LineRead read; (read = ReadLine(in, kMaxLineLength, text, bytesRead)) != LineRead::kEnd;) {
    ++line;
    if (read == LineRead::kTooLong) {
      error = "line " + std::to_string(line) + ": longer than " + std::to_string(kMaxLineLength) + " characters";
      return false;
    }
    // Checked after each line, so the total can pass the limit by no more than one line before
    // reading stops.
    if (bytesRead > kMaxScriptBytes) {
      error =
          "line " + std::to_string(line) + ": the script is longer than " + std::to_string(kMaxScriptBytes) + " bytes";
      return false;
    }
    // Cuts at a '#' anywhere, even inside a word: "screenshot a#b.png" is left with the file name
    // "a".
    if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    ScriptLine command;
    command.number = line;
    // Blank and comment-only lines are dropped but were counted, so messages keep the script's own
    // numbering.
    if (!(words >> command.name)) continue;
    for (std::string word; words >> word;) command.args.push_back(word);
    if (std::string problem = RunnerCommand::Resolve(command); !problem.empty()) {
      error = "line " + std::to_string(line) + ": " + problem;
      return false;
    }
    lines_.push_back(std::move(command));
  }
  return true;
}

int ScriptRunner::Run(Platform::Engine& engine, Platform::HeadlessHost& host, std::ostream& out) {
  RunnerContext context{engine, host, out, renderer_, {}};
  bool ok = true;
  for (const ScriptLine& line : lines_) {
    const RunnerCommand::Outcome outcome = line.command->run(context, line);
    if (outcome == RunnerCommand::Outcome::kFailed) {
      error_ = "line " + std::to_string(line.number) + ": " + context.problem;
      ok = false;
    }
    // The app quit by itself (ads that cannot be requested): the script ends there.
    if (outcome != RunnerCommand::Outcome::kGoOn || Platform::Application::isQuitRequested()) break;
  }
  // The end of a script is leaving the app: the record is saved as on quit.
  GameDataMgr::Instance()->SaveAllData();
  // A quit, by command or by the app, counts as success; only a failed command gives 2.
  return ok ? 0 : kBadScript;
}
