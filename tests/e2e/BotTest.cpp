// The bot plays real classic games to a loss through the finger and the fail panel's restart.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "RunnerSupport.h"

namespace {

using runner::ReadFile;
using runner::TempFolder;

// One bot process, from StartBot, which opens the pipe, to Finish, which closes it and fills in
// the results. The exit code stays -1 until then.
struct BotRun {
  FILE* pipe = nullptr;
  std::string dir;
  int exitCode = -1;
  std::string out;
  std::vector<std::string> lines;
};

// Starts fruitstack with the bot, its temporary folder `<dir>/tmp`; stderr goes to
// `<dir>/stderr`. Finish() waits for it.
BotRun StartBot(const std::string& options) {
  BotRun run;
  run.dir = TempFolder();
  // Made before the launch, as TMPDIR has to name an existing folder. Being private to this run,
  // it can later be checked for leftovers.
  std::filesystem::create_directory(run.dir + "/tmp");
  // The shell splits this line, so `options` may hold several arguments, but neither they nor the
  // folder's path may contain spaces or shell characters meant literally.
  const std::string command = "TMPDIR=" + run.dir + "/tmp " + std::string(FRUITSTACK_BINARY) + " --headless " +
                              options + " 2>" + run.dir + "/stderr";
  // Returns without waiting for the program, which is what lets two bots run side by side.
  run.pipe = popen(command.c_str(), "r");
  return run;
}

// Reads to the end of the output before closing, so the program is never left blocked on a full
// pipe. Call it once per run: the pipe is gone afterwards.
void Finish(BotRun& run) {
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), run.pipe)) run.out += buffer.data();
  const int status = pclose(run.pipe);
  // Anything but a normal exit becomes -1, which matches neither the 0 nor the 2 the tests expect.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  for (size_t start = 0; start < run.out.size();) {
    const size_t end = run.out.find('\n', start);
    run.lines.push_back(run.out.substr(start, end - start));
    // Skips the line break, so "a\nb\n" gives "a" and "b" with no empty third line. A last line
    // without a break is kept as well.
    start = end == std::string::npos ? run.out.size() : end + 1;
  }
}

TEST(Bot, PlaysGamesToALossAndTheSameSeedPlaysThemAgain) {
  // Both at once: a game takes a few seconds.
  BotRun first = StartBot("--bot 2 --seed 1");
  BotRun second = StartBot("--bot 2 --seed 1");
  Finish(first);
  Finish(second);

  ASSERT_EQ(first.exitCode, 0) << ReadFile(first.dir + "/stderr");
  ASSERT_EQ(first.lines.size(), 2u) << "stdout carries the game lines only:\n" << first.out;
  for (size_t i = 0; i < first.lines.size(); ++i) {
    const nlohmann::json game = nlohmann::json::parse(first.lines[i]);
    EXPECT_EQ(game["game"], i + 1);
    EXPECT_GT(game["score"].get<int>(), 0);
    EXPECT_GT(game["drops"].get<int>(), 0);
    EXPECT_GE(game["merges"].get<int>(), 0);
    EXPECT_GT(game["seconds"].get<double>(), 0);
    EXPECT_TRUE(game["largest"].get<std::string>().starts_with("Fruit_")) << game;
    // Each drop scores at least the smallest fruit's 2 points.
    EXPECT_GE(game["score"].get<int>(), 2 * game["drops"].get<int>());
    // The six fields checked above and no others: adding one to the output means extending this
    // test.
    EXPECT_EQ(game.size(), 6u) << game;
  }

  EXPECT_EQ(second.exitCode, 0) << ReadFile(second.dir + "/stderr");
  // Compares the raw text, so even the reported seconds must come out the same in both runs.
  EXPECT_EQ(first.out, second.out);
  // Each played on a data folder of its own, gone afterwards.
  for (const BotRun* run : {&first, &second}) EXPECT_TRUE(std::filesystem::is_empty(run->dir + "/tmp")) << run->dir;
}

TEST(Bot, WithNoAdNetworkEveryAdFailsAndAWholeGameStillPlaysToItsEnd) {
  // A separate folder for the log, because the options are put together before StartBot makes the
  // run's own.
  const std::string dir = TempFolder();
  BotRun run = StartBot("--bot 1 --seed 2 --set adNetwork=none --log " + dir + "/log.txt");
  Finish(run);
  ASSERT_EQ(run.exitCode, 0) << ReadFile(run.dir + "/stderr");
  ASSERT_EQ(run.lines.size(), 1u) << run.out;
  EXPECT_GT(nlohmann::json::parse(run.lines[0])["drops"].get<int>(), 0);
  const std::string log = ReadFile(dir + "/log.txt");
  // Each kind of ad must have logged its failure at least once; how often is not checked.
  for (const char* failed :
       {"-----------------Banner view failed to load an ad with error : ",
        "interstitial ad failed to load an ad with error : ", "Rewarded ad failed to load an ad with error : ",
        "AppOpenAd ad failed to load an ad with error : "})
    EXPECT_NE(log.find(failed), std::string::npos) << failed;
  EXPECT_EQ(log.find("full screen content opened"), std::string::npos) << "no ad ever showed";
}

TEST(Bot, KeepsItsGamesInTheDataFolderItIsGiven) {
  const std::string dir = TempFolder();
  BotRun run = StartBot("--bot 1 --seed 3 --data-dir " + dir + "/data --log " + dir + "/log.txt");
  Finish(run);
  ASSERT_EQ(run.exitCode, 0) << ReadFile(run.dir + "/stderr");
  ASSERT_EQ(run.lines.size(), 1u) << run.out;
  EXPECT_TRUE(std::filesystem::exists(dir + "/data/prefs.sqlite"));
  const std::string log = ReadFile(dir + "/log.txt");
  EXPECT_NE(log.find("Enter Game State: Lose"), std::string::npos) << "the log goes to the file";
}

TEST(Bot, BadBotOptionsAreRefusedWithExitTwo) {
  // Zero, a negative number, a word, no value at all, and a bot combined with a script.
  for (const char* options : {"--bot 0", "--bot -1", "--bot many", "--bot", "--bot 2 --script x.txt"}) {
    BotRun run = StartBot(options);
    Finish(run);
    EXPECT_EQ(run.exitCode, 2) << options;
    EXPECT_TRUE(run.out.empty()) << options;
  }
  // Not headless: refused too.
  const std::string command = std::string(FRUITSTACK_BINARY) + " --bot 1 >/dev/null 2>&1";
  // Built by hand because StartBot always passes --headless.
  const int status = system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
