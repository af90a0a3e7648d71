// The gift wall catalogue downloaded from a local HTTPS server of the test.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GiftwallTestSupport.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Render/Texture.h"
#include "Scripts/Game/Giftwall/GiftwallMgr.h"

namespace {

using gifttest::Catalogue;
using gifttest::Entry;

// The ids are out of order and the running app's entry stands in the middle, so a correct reading
// must both sort and leave one out: 3, 11, 20.
const std::vector<Entry> kGood = {{20, "app.twenty", "Twenty", "icons/20.png"},
                                  {3, "app.three", "Three", "icons/3.png"},
                                  {7, "org.fruitstack.game", "Ourselves", "icons/7.png"},
                                  {11, "app.eleven", "Eleven", "icons/11.png"}};

// Drives the manager directly, without the game's panels. A test serves its files, starts a
// download through Init, GetGameConfig or LoadMainGiftwall, and then runs frames until the answer
// is in. The server's request counts tell how often the manager really downloaded.
class GiftwallMgrTest : public EngineTest {
 protected:
  void SetUp() override {
    if (!wall.certificates.ok()) GTEST_SKIP() << wall.certificates.failure();
    ASSERT_TRUE(wall.Start());
  }
  GiftwallMgr& mgr() { return *GiftwallMgr::Instance(); }
  void Serve(const std::string& xml) { wall.server.Serve("/giftListGame.xml", xml); }
  int Downloads() const { return wall.server.Requests("/giftListGame.xml"); }
  template <class Done>
  bool RunUntil(Done done) {
    return RunFramesUntil(host, done, 600);
  }
  // Runs until `count` catalogue downloads have been answered and a frame more has run.
  bool RunDownloads(int count) {
    // The count is the total since the test began, not the number of new downloads: after one at
    // start-up, two more requests are awaited with 3. The server can have counted a request whose
    // answer the game hasn't taken in yet, so the client must be idle as well.
    const bool answered = RunUntil([&] { return Downloads() >= count && !busy(); });
    Frames(2);
    return answered;
  }
  bool busy() const {
    auto* system = Platform::WebRequestSystem::Current();
    return system && system->ActiveCount() > 0;
  }
  std::vector<int> Ids() {
    std::vector<int> ids;
    for (const auto& [id, config] : mgr().GiftwallConfigs()) ids.push_back(id);
    return ids;
  }
  int Count(const std::string& line) const {
    int n = 0;
    // Compares whole lines, and each match adds one because true counts as 1.
    for (const std::string& l : log.lines()) n += l == line;
    return n;
  }

  gifttest::GiftwallServer wall;
};

TEST_F(GiftwallMgrTest, StartUpDownloadsTheCatalogueAndKeepsOthersByIdFromTheServerRoot) {
  Serve(Catalogue(kGood));
  EXPECT_EQ(mgr().ConfigUrl(), wall.Root() + "giftListGame.xml");
  mgr().Init();
  ASSERT_TRUE(RunUntil([&] { return mgr().IsLoadComplete(); }));
  EXPECT_EQ(Ids(), (std::vector<int>{3, 11, 20})) << "ascending, without the running app";
  EXPECT_EQ(mgr().GiftwallConfigs().at(3).IconImagePath, wall.Root() + "icons/3.png");
  // The main game is the entry with the lowest id, here 3, although 20 comes first in the
  // document.
  ASSERT_TRUE(mgr().GetMainGameConfig().has_value());
  EXPECT_EQ(mgr().GetMainGameConfig()->GameId, 3);
  EXPECT_TRUE(log.errors().empty());

  std::vector<std::optional<GiftwallConfig>> answers;
  // No frame runs between these calls and the check of the answers, so both callbacks must be
  // called inside GetGameConfig. The unknown id 7 is answered with an empty value, unlike a failed
  // catalogue, which brings no answer at all.
  mgr().GetGameConfig(11, [&](std::optional<GiftwallConfig> c) { answers.push_back(c); });
  mgr().GetGameConfig(7, [&](std::optional<GiftwallConfig> c) { answers.push_back(c); });
  ASSERT_EQ(answers.size(), 2u) << "answered at once once the catalogue is read";
  ASSERT_TRUE(answers[0].has_value());
  EXPECT_EQ(answers[0]->GameName, "Eleven");
  EXPECT_FALSE(answers[1].has_value()) << "the own entry is none";
  EXPECT_EQ(Downloads(), 1);
}

TEST_F(GiftwallMgrTest, ASecondReadingAfterACompleteOneChangesNothing) {
  Serve(Catalogue(kGood));
  mgr().Init();
  ASSERT_TRUE(RunUntil([&] { return mgr().IsLoadComplete(); }));
  // Read in full, the first text would leave only id 1 and the second would log an error. Neither
  // happens, so LoadConfig returns before parsing once a reading is complete.
  mgr().LoadConfig(Catalogue({{1, "app.one", "One", "i.png"}}));
  mgr().LoadConfig("not xml at all");
  EXPECT_EQ(Ids(), (std::vector<int>{3, 11, 20}));
  EXPECT_TRUE(mgr().IsLoadComplete());
  EXPECT_TRUE(log.errors().empty()) << "not even read";
}

TEST_F(GiftwallMgrTest, APartReadingKeepsItsEntriesAndEveryRequestDownloadsAgainUntilOneReadsToTheEnd) {
  const std::string bad = Catalogue({{5, "app.five", "Five", "5.png"}, {2, "app.two", "Two", "2.png"}});
  // Cuts off the closing giftList tag, which is 11 characters long, to add a third gift whose id
  // is no number, then closes the list again.
  Serve(bad.substr(0, bad.size() - 11) + "<gift id=\"x\"><packageName>p.q</packageName></gift></giftList>");
  mgr().Init();
  ASSERT_TRUE(RunDownloads(1));
  EXPECT_EQ(Ids(), (std::vector<int>{2, 5})) << "the entries before the bad one stay";
  EXPECT_FALSE(mgr().IsLoadComplete());
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("Giftwall config parse error: gift element 3: id \"x\""), std::string::npos)
      << log.errors()[0];

  int answered = 0;
  // Neither caller is answered, though 5 and 2 are both among the kept entries: an answer needs a
  // complete reading. Each request downloads for itself, which makes 3 downloads and 3 errors with
  // those of start-up.
  mgr().GetGameConfig(5, [&](std::optional<GiftwallConfig>) { ++answered; });
  mgr().GetGameConfig(2, [&](std::optional<GiftwallConfig>) { ++answered; });
  ASSERT_TRUE(RunDownloads(3));
  EXPECT_EQ(answered, 0) << "the same stop again: no answer";
  EXPECT_EQ(log.errors().size(), 3u);

  Serve(Catalogue(kGood));
  std::optional<GiftwallConfig> got;
  mgr().GetGameConfig(20, [&](std::optional<GiftwallConfig> c) {
    ++answered;
    got = c;
  });
  ASSERT_TRUE(RunDownloads(4));
  // All three callbacks share this counter, so 1 also shows that the two earlier callers are not
  // answered late.
  EXPECT_EQ(answered, 1);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->GameName, "Twenty");
  EXPECT_EQ(Ids(), (std::vector<int>{3, 11, 20})) << "the complete reading replaced the part one";
  EXPECT_TRUE(mgr().IsLoadComplete());
}

TEST_F(GiftwallMgrTest, AFailedDownloadLogsItsTextAndLeavesTheCatalogueEmptyAndTheCallerUnanswered) {
  mgr().Init();  // nothing served: 404
  ASSERT_TRUE(RunDownloads(1));
  EXPECT_EQ(Count("Giftwall config download fail."), 1);
  EXPECT_TRUE(mgr().GiftwallConfigs().empty());
  EXPECT_FALSE(mgr().GetMainGameConfig().has_value());

  int answered = 0;
  mgr().GetGameConfig(3, [&](std::optional<GiftwallConfig>) { ++answered; });
  ASSERT_TRUE(RunDownloads(2));
  EXPECT_EQ(answered, 0);
  EXPECT_EQ(Count("Giftwall config download fail."), 2);

  // The next request after a failure downloads again, and this time it answers.
  Serve(Catalogue(kGood));
  mgr().GetGameConfig(3, [&](std::optional<GiftwallConfig>) { ++answered; });
  ASSERT_TRUE(RunDownloads(3));
  // The callback from the failed request adds to the same counter; it was dropped and does not
  // fire now that the catalogue has arrived.
  EXPECT_EQ(answered, 1);
}

TEST_F(GiftwallMgrTest, TheMainIconIsMadeOnceAndAFailedIconIsTriedOnceMoreSilently) {
  Serve(Catalogue(kGood));
  wall.server.Serve("/icons/3.png", gifttest::SolidPng(dataFolder.File("3.png"), 6, 4, 0x33aa55));
  std::vector<std::shared_ptr<Platform::Sprite>> sprites;
  // Init is not called here: LoadMainGiftwall fetches the catalogue first, then the icon of the
  // main game, id 3.
  mgr().LoadMainGiftwall([&](std::shared_ptr<Platform::Sprite> s) { sprites.push_back(s); });
  ASSERT_TRUE(RunUntil([&] { return !sprites.empty(); }));
  ASSERT_NE(sprites[0], nullptr);
  EXPECT_EQ(sprites[0]->rect().width, 6);
  EXPECT_EQ(sprites[0]->pivot().x, 0.5f);
  mgr().LoadMainGiftwall([&](std::shared_ptr<Platform::Sprite> s) { sprites.push_back(s); });
  // Checked without running a frame. The second caller gets the very same sprite, and the icon's
  // request count stays at 1.
  ASSERT_EQ(sprites.size(), 2u) << "kept: handed over at once";
  EXPECT_EQ(sprites[1], sprites[0]);
  EXPECT_EQ(wall.server.Requests("/icons/3.png"), 1);
}

TEST_F(GiftwallMgrTest, AMainIconThatFailsTwiceEndsWithoutAnAnswer) {
  Serve(Catalogue(kGood));
  int answered = 0;
  // The catalogue is served but its icon is not, so the catalogue reads well and only the icon's
  // requests fail.
  mgr().LoadMainGiftwall([&](std::shared_ptr<Platform::Sprite>) { ++answered; });
  ASSERT_TRUE(RunUntil([&] { return wall.server.Requests("/icons/3.png") >= 2 && !busy(); }));
  // Gives a third request the time to show itself before the count is checked.
  Frames(3);
  EXPECT_EQ(wall.server.Requests("/icons/3.png"), 2) << "one more try, and no third";
  EXPECT_EQ(answered, 0);
  EXPECT_TRUE(log.errors().empty());
}

}  // namespace
