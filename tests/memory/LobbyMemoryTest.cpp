// The memory the real program takes at the lobby and with a full board, read from the kernel's
// peak resident set of a headless run. Not under the sanitizers, whose shadow memory would be
// counted too.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// What a phone can spare for the lobby and for a game with a full board (100 million bytes);
// bench/BENCHMARKS.md has the figures measured.
constexpr long kLobbyPeakLimitKiB = 80 * 1024;
constexpr long kFullBoardPeakLimitKiB = 100'000'000 / 1024;

struct HeadlessRun {
  int exitCode = -1;
  long peakKiB = 0;
};

// Runs fruitstack headless with `extra` arguments and the house ad network, so the ads land and
// show as for a player, and returns its exit code and peak resident set.
HeadlessRun RunHeadless(const std::string& dir, std::vector<std::string> extra) {
  std::vector<std::string> args = {FRUITSTACK_BINARY, "--headless",     "--data-dir", dir + "/data",
                                   "--log",           dir + "/log.txt", "--set",      "consent=personalised"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  HeadlessRun run;
  const pid_t child = fork();
  if (child == 0) {
    // Its dump lines are not wanted here.
    if (!freopen("/dev/null", "w", stdout)) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (child < 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peakKiB = usage.ru_maxrss;
  return run;
}

std::string TempFolder() {
  std::string pattern = ::testing::TempDir() + "/fruitstack-memory-XXXXXX";
  return mkdtemp(pattern.data());
}

// A first start: the loading panel, the consent answered, the lobby with its app-open ad and
// banner, six seconds in all.
TEST(LobbyMemory, TheLobbyWithItsAdsStaysWithinItsMemory) {
  const std::string dir = TempFolder();
  const std::string scriptPath = dir + "/script.txt";
  std::ofstream(scriptPath) << "wait 6\nquit\n";
  const HeadlessRun run = RunHeadless(dir, {"--script", scriptPath});
  std::filesystem::remove_all(dir);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_LE(run.peakKiB, kLobbyPeakLimitKiB) << "peak resident set " << run.peakKiB / 1024 << " MiB at the lobby";
}

// The bot plays one game of the first theme to its loss, so the board is full at the end.
TEST(FullBoardMemory, ABotGameToItsLossStaysWithinItsMemory) {
  const std::string dir = TempFolder();
  const HeadlessRun run = RunHeadless(dir, {"--bot", "1", "--seed", "1"});
  std::filesystem::remove_all(dir);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_LE(run.peakKiB, kFullBoardPeakLimitKiB) << "peak resident set " << run.peakKiB / 1024 << " MiB";
}

}  // namespace
