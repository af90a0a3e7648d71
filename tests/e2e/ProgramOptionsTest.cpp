// The program's own description of itself: --version, --help, and the README and the man page
// listing the same options as --help.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <regex>
#include <set>
#include <string>

#include "RunnerSupport.h"

namespace {

struct Output {
  int exitCode = -1;
  std::string out;
};

Output RunProgram(const std::string& arguments) {
  const std::string command = std::string(FRUITSTACK_BINARY) + " " + arguments + " 2>/dev/null";
  Output result;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) result.out += buffer.data();
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Every "--word" in `text` that `pattern` captures as its first group.
std::set<std::string> Options(const std::string& text, const std::string& pattern) {
  std::set<std::string> found;
  const std::regex option(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
    found.insert((*it)[1]);
  return found;
}

TEST(ProgramOptions, VersionNamesTheProgramAndItsVersionOnStandardOutput) {
  const Output run = RunProgram("--version");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(
      std::regex_search(run.out, std::regex(R"(^fruitstack \d+\.\d+\.\d+( \(commit [0-9a-f]+(-modified)?\))?\n$)")))
      << run.out;
}

TEST(ProgramOptions, HelpListsEveryOptionAndABadOptionPointsToIt) {
  const Output help = RunProgram("--help");
  EXPECT_EQ(help.exitCode, 0);
  const std::set<std::string> listed = Options(help.out, R"(\n  (--[a-z-]+))");
  for (const char* option : {"--headless", "--script", "--bot", "--data-dir", "--seed", "--size", "--log", "--set",
                             "--quit-after-frames", "--screenshot", "--help", "--version"})
    EXPECT_TRUE(listed.count(option)) << option << " is missing from --help:\n" << help.out;

  const Output bad = RunProgram("--no-such-option");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_TRUE(bad.out.empty()) << "a bad option's message belongs on stderr";
}

TEST(ProgramOptions, TheReadmeAndTheManPageListTheOptionsOfHelp) {
  const std::set<std::string> help = Options(RunProgram("--help").out, R"(\n  (--[a-z-]+))");
  ASSERT_FALSE(help.empty());
  const std::string readme = runner::ReadFile(std::string(FRUITSTACK_SOURCE_DIR) + "/README.md");
  // The README's option table: rows that start with an option in backticks.
  const std::set<std::string> inReadme = Options(readme, R"(\n\| `(--[a-z-]+))");
  // The man page's option list: each option is a .B or .BI line after a .TP.
  const std::string man = runner::ReadFile(std::string(FRUITSTACK_SOURCE_DIR) + "/packaging/fruitstack.6");
  std::set<std::string> inMan;
  for (const std::string& option : Options(man, R"(\.TP\n\.BI? (\\-\\-[a-z\\-]+))")) {
    std::string plain;
    for (char c : option)
      if (c != '\\') plain += c;
    inMan.insert(plain);
  }
  EXPECT_EQ(inReadme, help) << "the README's option table and --help differ";
  EXPECT_EQ(inMan, help) << "the man page's options and --help differ";
}

}  // namespace
