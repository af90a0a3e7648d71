// The house ad network through the runner: the consent form on a first start only, and the
// fail panel's continue paid by a rewarded video watched to the end, not by one closed early.
#include <string>

#include "RunnerSupport.h"

namespace {

using runner::ReadFile;
using runner::RunResult;
using runner::RunScript;
using runner::TempFolder;

// A linear scan comparing each element with the name. A null or empty list has nothing to walk and
// gives false, so an EXPECT_FALSE on it also passes when the list is empty.
bool Has(const nlohmann::json& list, const std::string& name) {
  for (const auto& item : list)
    if (item == name) return true;
  return false;
}

// From a first start (consent given in advance, every ad filled) to a lost classic game: the
// start-up app-open ad closed, the guide waited out, then fruits dropped on one spot until the
// pile stays over the line.
std::string ToALoss() {
  // This step writes dump 0 while the app-open ad still covers the screen, and only then closes
  // it, so a caller can check that the ad came up. The 8.5 seconds after the click outlast the
  // guide's demonstration, which would otherwise swallow the first taps.
  std::string script = "ads fill all on\nwait 3.8\ndump\nads close\nwait 1\nclick classicalBtn\nwait 8.5\n";
  // 120 taps 0.45 s apart make 54 s of play. The gap is longer than the 400 ms re-arm between
  // drops, so a tap does not come too early to release a fruit.
  for (int drop = 0; drop < 120; ++drop) script += "tap 540 1500\nwait 0.45\n";
  // The last wait gives the loss time to be declared before dump 1. Callers therefore find their
  // own dumps from index 2 on.
  return script + "wait 3\ndump\n";
}

// The consent setting keeps the form from standing in front of the start-up ad, and the fixed seed
// keeps the fruits the same from run to run.
const char* const kHouseAds = "--set adNetwork=house --set consent=personalised --seed 4";

TEST(RunnerAds, ALostGameContinuesAfterARewardedVideoWatchedToTheEnd) {
  const std::string dir = TempFolder();
  const RunResult run = RunScript(
      dir, ToALoss() + "click continueBtn\nwait 1\ndump\nwait 5\nads reward\nads close\nwait 1\ndump\n", kHouseAds);
  ASSERT_EQ(run.exitCode, 0) << ReadFile(dir + "/stderr");
  // Two dumps come from ToALoss, one is taken during the video and one after it. The count is
  // asserted because the indexing below relies on it.
  ASSERT_EQ(run.dumps.size(), 4u) << run.out;
  EXPECT_EQ(run.dumps[0]["ads"]["fullScreen"], "open") << "the start-up app-open ad";
  const nlohmann::json& lost = run.dumps[1];
  // Asserted, not expected: without a loss there is no fail panel to continue from, and the later
  // checks would mean nothing.
  ASSERT_EQ(lost["state"], "Lose") << lost.dump();
  EXPECT_TRUE(Has(lost["panels"], "FailPanel"));
  const nlohmann::json& watching = run.dumps[2];
  EXPECT_EQ(watching["ads"]["fullScreen"], "reward");
  EXPECT_EQ(watching["state"], "Lose") << "nothing before the video ends";
  // The reward was granted before the ad was closed. That order is what separates this run from
  // the next test, which closes without a reward.
  const nlohmann::json& after = run.dumps[3];
  EXPECT_TRUE(after["ads"]["fullScreen"].is_null());
  EXPECT_EQ(after["state"], "Playing");
  EXPECT_EQ(after["timeScale"], 1.0);
  EXPECT_FALSE(Has(after["panels"], "FailPanel"));
  EXPECT_FALSE(after["board"].empty()) << "the same board goes on";
  const std::string log = ReadFile(dir + "/log.txt");
  EXPECT_NE(log.find("RewardedAd ad full screen content closed."), std::string::npos);
}

// The same path as the test above but without "ads reward", so the missing reward is what keeps
// the state at Lose.
TEST(RunnerAds, AVideoClosedEarlyLeavesTheLoss) {
  const std::string dir = TempFolder();
  const RunResult run = RunScript(dir, ToALoss() + "click continueBtn\nwait 3\nads close\nwait 1\ndump\n", kHouseAds);
  ASSERT_EQ(run.exitCode, 0) << ReadFile(dir + "/stderr");
  ASSERT_EQ(run.dumps.size(), 3u) << run.out;
  ASSERT_EQ(run.dumps[1]["state"], "Lose");
  const nlohmann::json& after = run.dumps[2];
  EXPECT_TRUE(after["ads"]["fullScreen"].is_null());
  EXPECT_EQ(after["state"], "Lose") << "no continue";
  EXPECT_TRUE(Has(after["panels"], "FailPanel"));
}

TEST(RunnerAds, WithNoAdNetworkTheContinueSaysThereIsNoVideoAndTheGameCanStillRestart) {
  const std::string dir = TempFolder();
  const RunResult run = RunScript(dir,
                                  ToALoss() +
                                      "click continueBtn\nwait 1\ndump\nwait 4\ndump\nclick confirmBtn\nwait 1\ndump\n"
                                      "click restartBtn\nwait 2\ndump\n",
                                  "--set adNetwork=none --seed 4");
  ASSERT_EQ(run.exitCode, 0) << ReadFile(dir + "/stderr");
  ASSERT_EQ(run.dumps.size(), 6u) << run.out;
  EXPECT_EQ(run.dumps[0]["banner"]["shown"], false);
  ASSERT_EQ(run.dumps[1]["state"], "Lose");
  // Dumps 2 and 3 are taken 1 s and 5 s after the tap on continue. The panel has to be there in
  // both, which shows that it does not go away by itself.
  EXPECT_TRUE(Has(run.dumps[2]["panels"], "AdMobLoadingPanel")) << "the tap is answered";
  EXPECT_TRUE(Has(run.dumps[3]["panels"], "AdMobLoadingPanel")) << "no video to play, until confirmed";
  const nlohmann::json& confirmed = run.dumps[4];
  EXPECT_FALSE(Has(confirmed["panels"], "AdMobLoadingPanel"));
  EXPECT_TRUE(Has(confirmed["panels"], "FailPanel"));
  EXPECT_EQ(confirmed["state"], "Lose") << "no continue without a video";
  const nlohmann::json& restarted = run.dumps[5];
  EXPECT_EQ(restarted["state"], "Playing");
  EXPECT_TRUE(restarted["ads"]["fullScreen"].is_null());
  // The script still begins with "ads fill all on", yet no ad may be ready when there is no
  // network.
  EXPECT_TRUE(restarted["ads"]["ready"].empty());
  const std::string log = ReadFile(dir + "/log.txt");
  EXPECT_NE(log.find("-----------------Banner view failed to load an ad with error : "), std::string::npos);
  EXPECT_EQ(log.find("full screen content opened"), std::string::npos) << "ads fill all on changes nothing here";
}

TEST(RunnerAds, ABannerInTheLobbyAndInAGameAndAnInterstitialOnEveryOtherGameStart) {
  const std::string dir = TempFolder();
  // Challenge games: no first-game guide to wait out. Each game start from the lobby, then the
  // pause panel's way home.
  std::string script = "ads fill all on\nwait 3.8\nads close\nwait 1\ndump\n";
  // Each round writes two dumps: one 0.5 s after the click, while an interstitial would be open,
  // and one after it was closed. "ads close" is sent in every round, also in those where no ad is
  // showing.
  for (int start = 0; start < 3; ++start)
    script +=
        "click challengeBtn\nwait 0.5\ndump\nwait 5\nads close\nwait 1.5\ndump\nclick pauseBtn\nwait 1\n"
        "click homeBtn\nwait 1.5\n";
  const RunResult run = RunScript(dir, script, kHouseAds);
  ASSERT_EQ(run.exitCode, 0) << ReadFile(dir + "/stderr");
  // One lobby dump and two for each of three starts: 1 + 2 * 3 = 7.
  ASSERT_EQ(run.dumps.size(), 7u) << run.out;
  const nlohmann::json& lobby = run.dumps[0];
  EXPECT_EQ(lobby["scene"], "Lobby");
  EXPECT_EQ(lobby["ads"]["banner"]["shown"], true);
  EXPECT_EQ(lobby["ads"]["banner"]["collapsible"], true);
  std::string interstitials;
  for (int start = 0; start < 3; ++start) {
    // Start 1, for example, reads dump 3 for the ad and dump 4 for the game behind it.
    const nlohmann::json& starting = run.dumps[1 + 2 * start];
    // One letter a start, so a single comparison checks the whole sequence and a failure prints
    // it. A null fullScreen counts as '-'.
    interstitials += starting["ads"]["fullScreen"] == "inter" ? 'I' : '-';
    const nlohmann::json& game = run.dumps[2 + 2 * start];
    EXPECT_EQ(game["scene"], "Game");
    EXPECT_TRUE(game["ads"]["fullScreen"].is_null());
    EXPECT_EQ(game["ads"]["banner"]["shown"], true) << start;
    EXPECT_EQ(game["ads"]["banner"]["collapsible"], false) << "a plain banner in a game";
  }
  // The first start after the start-up app-open ad spends the entry request, which finds the
  // loading screen gone and shows nothing; from then on every other start shows one.
  EXPECT_EQ(interstitials, "-I-");
}

TEST(RunnerAds, TheConsentFormComesOnAFirstStartAndNotOnTheNext) {
  const std::string dir = TempFolder();
  // kHouseAds cannot be used here, as it sets the consent and the form would have nothing to ask.
  const std::string house = "--set adNetwork=house --seed 4";
  // Thirty frames are few enough that the loading panel is still up beneath the form.
  const RunResult first = RunScript(dir, "frames 30\ndump\nclick nonPersonalisedBtn\nwait 1\ndump\n", house);
  ASSERT_EQ(first.exitCode, 0) << ReadFile(dir + "/stderr");
  ASSERT_EQ(first.dumps.size(), 2u) << first.out;
  EXPECT_EQ(first.dumps[0]["consent"], "required");
  EXPECT_TRUE(Has(first.dumps[0]["panels"], "ConsentPanel"));
  EXPECT_TRUE(Has(first.dumps[0]["panels"], "LoadingPanel"));
  EXPECT_EQ(first.dumps[1]["consent"], "nonpersonalised");
  EXPECT_FALSE(Has(first.dumps[1]["panels"], "ConsentPanel"));
  EXPECT_NE(ReadFile(dir + "/log.txt").find("Request Success"), std::string::npos);

  // The same folder as the first run, so the stored answer is found. A new one would make this a
  // first start again.
  const RunResult second = RunScript(dir, "frames 30\ndump\n", house);
  ASSERT_EQ(second.exitCode, 0) << ReadFile(dir + "/stderr");
  ASSERT_EQ(second.dumps.size(), 1u) << second.out;
  EXPECT_EQ(second.dumps[0]["consent"], "nonpersonalised") << "the stored answer";
  EXPECT_FALSE(Has(second.dumps[0]["panels"], "ConsentPanel"));
}

TEST(RunnerAds, AFormClosedUnansweredQuitsTheAppWithNoAdRequested) {
  const std::string dir = TempFolder();
  // The app quits within the five frames after the form closes, so the dump line is never reached,
  // and the run still ends with exit code 0.
  const RunResult run = RunScript(dir, "frames 30\nads consent unanswered\nframes 5\ndump\n", "--set adNetwork=house");
  EXPECT_EQ(run.exitCode, 0) << ReadFile(dir + "/stderr");
  EXPECT_TRUE(run.dumps.empty()) << "the script ended with the app";
  const std::string log = ReadFile(dir + "/log.txt");
  EXPECT_NE(log.find("Request Failed"), std::string::npos);
  EXPECT_EQ(log.find("LoadBannerView"), std::string::npos) << "no ad requested";
}

}  // namespace
