// The runner's command table: the README lists exactly its commands with their arguments, and a
// script line finds its row.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RunnerCommand.h"
#include "RunnerSupport.h"

namespace {

// The cells of a Markdown table row, split at the bars that are not escaped ("\|").
std::vector<std::string> Cells(const std::string& row) {
  // The scan starts behind the leading bar, which also makes row[i - 1] valid. A cell is stored
  // only when its closing bar is met, so text after the last bar is dropped. Spaces and the
  // backslash stay: "| on\|off | x |" gives " on\|off " and " x ".
  std::vector<std::string> cells;
  std::string cell;
  for (size_t i = 1; i < row.size(); ++i) {
    if (row[i] == '|' && row[i - 1] != '\\') {
      cells.push_back(cell);
      cell.clear();
    } else {
      cell += row[i];
    }
  }
  return cells;
}

// Every command the README's command tables (those headed "| Command | Meaning |") name in their
// first column, as written there: "wait S", "ads fill KIND on|off".
std::set<std::string> ReadmeCommands(const std::string& readme) {
  std::set<std::string> commands;
  bool inTable = false;
  size_t start = 0;
  while (start < readme.size()) {
    size_t end = readme.find('\n', start);
    // A last line without a newline ends at the text's end; start then becomes size + 1 and the
    // loop stops.
    if (end == std::string::npos) end = readme.size();
    const std::string line = readme.substr(start, end - start);
    start = end + 1;
    if (line.rfind("| Command | Meaning |", 0) == 0) {
      inTable = true;
      continue;
    }
    // A line that does not begin with a bar closes the table, so the rows of a later table are
    // left out unless it has the command heading too.
    if (line.empty() || line[0] != '|') inTable = false;
    if (!inTable || line.rfind("|---", 0) == 0) continue;
    const std::string first = Cells(line).at(0);
    // Backticks are taken in pairs: after one command the search goes on behind its closing
    // backtick, so a cell may name several.
    for (size_t open = first.find('`'); open != std::string::npos; open = first.find('`', open + 1)) {
      const size_t close = first.find('`', open + 1);
      std::string command = first.substr(open + 1, close - open - 1);
      // Only the backslash is erased, so "on\|off" becomes "on|off", the form Usage() has to
      // match.
      for (size_t bar; (bar = command.find("\\|")) != std::string::npos;) command.erase(bar, 1);
      commands.insert(command);
      open = close;
    }
  }
  return commands;
}

std::string Usage(const RunnerCommand& command) {
  return *command.arguments ? std::string(command.name) + " " + command.arguments : command.name;
}

TEST(RunnerCommandTable, TheReadmeListsEveryCommandWithItsArgumentsAndNoOther) {
  std::set<std::string> table;
  for (const RunnerCommand& command : RunnerCommand::Table()) {
    EXPECT_TRUE(command.check && command.run && *command.help) << command.name << " lacks a part of its row";
    EXPECT_TRUE(table.insert(Usage(command)).second) << command.name << " has two rows";
  }
  const std::set<std::string> readme =
      ReadmeCommands(runner::ReadFile(std::string(FRUITSTACK_SOURCE_DIR) + "/README.md"));
  // Checking both ways names each command that is missing on either side, which comparing the
  // whole sets would not single out.
  for (const std::string& command : table)
    EXPECT_TRUE(readme.count(command)) << "'" << command << "' is not in the README";
  for (const std::string& command : readme)
    EXPECT_TRUE(table.count(command)) << "'" << command << "' is in the README only";
}

TEST(RunnerCommandTable, ALineFindsItsRowAndAVerbOfAdsIsTakenOffItsArguments) {
  struct Case {
    std::vector<std::string> words;
    const char* row;  // null: the line is bad
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {{"wait", "1.5"}, "wait", {"1.5"}},
      {{"release"}, "release", {}},
      {{"ads", "fill", "all", "on"}, "ads fill", {"all", "on"}},
      {{"ads", "consent", "error"}, "ads consent", {"error"}},
      {{"ads", "close"}, "ads close", {}},
      {{"ads"}, nullptr, {}},
      {{"ads", "banner", "on"}, nullptr, {}},
      {{"ads", "close", "now"}, nullptr, {}},
      {{"fill", "all", "on"}, nullptr, {}},
      {{"jump"}, nullptr, {}},
  };
  for (const Case& c : cases) {
    ScriptLine line;
    // {"ads", "fill", "all", "on"} enters as name "ads" with args fill, all, on; Resolve() must
    // pick the row "ads fill" and leave only all, on.
    line.name = c.words[0];
    line.args.assign(c.words.begin() + 1, c.words.end());
    const std::string problem = RunnerCommand::Resolve(line);
    // A bad line is judged by its message alone; its command is not looked at.
    if (!c.row) {
      EXPECT_FALSE(problem.empty()) << c.words[0] << " " << c.words.size();
      continue;
    }
    ASSERT_TRUE(problem.empty()) << problem;
    ASSERT_NE(line.command, nullptr);
    EXPECT_STREQ(line.command->name, c.row);
    EXPECT_EQ(line.args, c.args) << c.row;
  }
}

}  // namespace
