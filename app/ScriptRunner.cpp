#include "ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "Platform/Host/Engine.h"
#include "Platform/Host/HeadlessHost.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Debug/GameStateDump.h"

namespace {

bool ParseNumber(const std::string& text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// Checks one command's arguments; returns an empty string when it is good.
std::string Check(ScriptRunner::Command& command) {
  const auto& name = command.name;
  const auto& args = command.args;
  auto expect = [&](size_t count) -> std::string {
    if (args.size() == count) return {};
    return name + " takes " + std::to_string(count) + " argument" + (count == 1 ? "" : "s");
  };
  if (name == "wait") {
    if (auto error = expect(1); !error.empty()) return error;
    if (!ParseNumber(args[0], command.number) || command.number < 0 || command.number > 86400)
      return "wait needs seconds between 0 and 86400, not '" + args[0] + "'";
    return {};
  }
  if (name == "frames") {
    if (auto error = expect(1); !error.empty()) return error;
    if (!ParseNumber(args[0], command.number) || command.number < 0 || command.number > 5184000 ||
        command.number != std::floor(command.number))
      return "frames needs a whole number of frames, not '" + args[0] + "'";
    return {};
  }
  if (name == "dump" || name == "quit" || name == "background" || name == "foreground") return expect(0);
  return "unknown command '" + name + "'";
}

}  // namespace

bool ScriptRunner::Load(std::istream& in, std::string& error) {
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    Command command;
    command.line = line;
    if (!(words >> command.name)) continue;
    for (std::string word; words >> word;) command.args.push_back(word);
    if (std::string problem = Check(command); !problem.empty()) {
      error = "line " + std::to_string(line) + ": " + problem;
      return false;
    }
    commands_.push_back(std::move(command));
  }
  return true;
}

int ScriptRunner::Run(Platform::Engine& engine, Platform::HeadlessHost& host, std::ostream& out) {
  for (const Command& command : commands_) {
    if (command.name == "wait") {
      host.RunSeconds(command.number);
    } else if (command.name == "frames") {
      host.RunFrames(static_cast<int>(command.number));
    } else if (command.name == "dump") {
      out << GameStateDump::Capture().dump() << std::endl;
    } else if (command.name == "background") {
      engine.SetFocus(false);
      engine.SetBackground(true);
    } else if (command.name == "foreground") {
      engine.SetBackground(false);
      engine.SetFocus(true);
    } else if (command.name == "quit") {
      break;
    }
  }
  // The end of a script is leaving the app: the record is saved as on quit.
  GameDataMgr::Instance()->SaveAllData();
  return 0;
}
