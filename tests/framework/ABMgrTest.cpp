/*
 * Runs bundle requests end to end against real bundle files that the fixture packs afresh for each
 * test. A test asks ABMgr (or ABResMgr, which forwards to it) for an asset, steps frames with
 * Frames, then compares three records: what the callbacks got, which bundle files were opened and
 * in what order, and which errors were logged. Asynchronous requests need frames to finish, while
 * synchronous ones are mostly checked straight after the call. Opened bundles and failures carry
 * over between requests, so tests that loop call ClearAB before each round.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BundleBuilder.h"
#include "Platform/Assets/AssetBundle.h"
#include "Platform/Core/RawAsset.h"
#include "Platform/Core/TextAsset.h"
#include "Scripts/Framework/Res/ABMgr.h"
#include "Scripts/Framework/Res/ABResMgr.h"
#include "TestSupport.h"

namespace {

using Platform::TextAsset;

// A callback's record: how often it ran, what it got, and on which frame.
struct Delivery {
  // Counts runs instead of setting a flag, so a callback that fires twice shows up as well as one
  // that never fires.
  int calls = 0;
  std::string text;
  // Tells a null asset from an asset with empty text, since text is "" in both cases.
  bool gotNothing = false;
  int64_t frame = -1;

  // The returned callback writes through this, so the Delivery must outlive the request. That is
  // why tests step enough frames, or clear the request, before a Delivery leaves scope.
  std::function<void(std::shared_ptr<TextAsset>)> Take() {
    return [this](std::shared_ptr<TextAsset> asset) {
      ++calls;
      gotNothing = !asset;
      text = asset ? asset->text() : "";
      frame = Platform::Time::frameCount();
    };
  }
};

class ABMgrTest : public EngineTest {
 protected:
  // Both ui and uicontrol need spriteatlas, which lets tests check that a shared dependency is
  // opened once. FruitAtlas exists under two extensions, so a request by bare name has to choose
  // between them.
  ABMgrTest() {
    bundles.File("ui", "MainPanel.json", "main")
        .File("ui", "PausePanel.json", "pause")
        .File("uicontrol", "FruitItem.json", "fruit")
        .File("spriteatlas", "FruitAtlas.json", "atlas")
        .File("spriteatlas", "FruitAtlas.png", "png")
        .File("font", "ui.ttf", "ttf")
        .DependsOn("ui", {"spriteatlas", "font"})
        .DependsOn("uicontrol", {"spriteatlas"});
    bundles.Pack();
    // Only the file name is kept, so entries can be compared with bundle names whatever folder the
    // builder writes to.
    Platform::AssetBundle::SetOpenListener(
        [this](const std::string& path) { opened.push_back(std::filesystem::path(path).filename().string()); });
  }
  // The listener captures this and is registered statically, so it would call into a destroyed
  // fixture if it stayed set after the test.
  ~ABMgrTest() override { Platform::AssetBundle::SetOpenListener(nullptr); }

  int Opens(const std::string& bundle) const {
    return static_cast<int>(std::count(opened.begin(), opened.end(), bundle));
  }
  ABMgr* mgr() { return ABMgr::Instance(); }

  BundleBuilder bundles;
  std::vector<std::string> opened;
};

TEST_F(ABMgrTest, PathUrlIsTheFolderOfRawFilesWithASlash) {
  EXPECT_EQ(ABMgr::PathUrl(), bundles.out().string() + "/");
  EXPECT_STREQ(ABMgr::MainName, "Android");
}

TEST_F(ABMgrTest, ASyncRequestWhoseBundlesCanOpenAtOnceDeliversWithinTheCall) {
  Delivery first;
  mgr()->LoadResAsync<TextAsset>("ui", "MainPanel", first.Take(), true);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(first.text, "main");

  // And again on the bundle that is open now.
  Delivery second;
  mgr()->LoadResAsync<TextAsset>("ui", "PausePanel", second.Take(), true);
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(second.text, "pause");
  // The main bundle comes first because it holds the manifest, then the dependencies in the order
  // DependsOn gave them, then ui itself. The second request adds no entry, as the whole chain is
  // already open.
  EXPECT_EQ(opened, (std::vector<std::string>{"Android", "spriteatlas", "font", "ui"}));
}

TEST_F(ABMgrTest, AnAsyncRequestDeliversOnALaterFrame) {
  Delivery delivery;
  mgr()->LoadResAsync<TextAsset>("uicontrol", "FruitItem", delivery.Take());
  EXPECT_EQ(delivery.calls, 0);
  Frames(10);
  EXPECT_EQ(delivery.calls, 1);
  EXPECT_EQ(delivery.text, "fruit");
  // frame starts at -1, so a value above 0 shows that the callback ran and that it ran on a
  // counted frame.
  EXPECT_GT(delivery.frame, 0);
}

TEST_F(ABMgrTest, TwoAsyncRequestsInOneFrameOpenTheBundleOnceAndBothDeliver) {
  Delivery a;
  Delivery b;
  mgr()->LoadResAsync<TextAsset>("ui", "MainPanel", a.Take());
  // No frame has run since the first request, so this one arrives while the bundles are still
  // being opened. It has to join that opening instead of starting its own.
  mgr()->LoadResAsync<TextAsset>("ui", "PausePanel", b.Take());
  Frames(10);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
  EXPECT_EQ(a.text, "main");
  EXPECT_EQ(b.text, "pause");
  EXPECT_EQ(Opens("ui"), 1);
  EXPECT_EQ(Opens("spriteatlas"), 1);
  EXPECT_EQ(Opens("font"), 1);
}

TEST_F(ABMgrTest, ASyncRequestWhileAnAsyncOneOpensTheBundleCompletesLater) {
  Delivery async;
  Delivery sync;
  mgr()->LoadResAsync<TextAsset>("ui", "MainPanel", async.Take());
  // The sync flag does not guarantee delivery within the call. An opening already under way cannot
  // be finished on the spot, so this request waits for it and callers must cope with a later
  // callback.
  mgr()->LoadResAsync<TextAsset>("ui", "PausePanel", sync.Take(), true);
  EXPECT_EQ(sync.calls, 0);
  Frames(10);
  EXPECT_EQ(sync.calls, 1);
  EXPECT_EQ(sync.text, "pause");
  EXPECT_EQ(async.calls, 1);
  EXPECT_EQ(Opens("ui"), 1);
}

TEST_F(ABMgrTest, DependenciesOpenBeforeTheBundleAndOnlyOnceOverAllRequests) {
  for (const bool isSync : {false, true}) {
    SCOPED_TRACE(isSync ? "sync" : "async");
    // Each round has to start with nothing open, otherwise the second round would find the bundles
    // of the first and record no openings.
    mgr()->ClearAB();
    opened.clear();
    Delivery ui;
    Delivery control;
    Delivery again;
    mgr()->LoadResAsync<TextAsset>("ui", "MainPanel", ui.Take(), isSync);
    // Lets ui finish before uicontrol is requested, which fixes the order of the asynchronous
    // round so that both modes can be compared with the same list.
    Frames(10);
    mgr()->LoadResAsync<TextAsset>("uicontrol", "FruitItem", control.Take(), isSync);
    mgr()->LoadResAsync<TextAsset>("ui", "PausePanel", again.Take(), isSync);
    Frames(10);
    EXPECT_EQ(ui.calls + control.calls + again.calls, 3);
    // Three requests make five openings: uicontrol finds spriteatlas already open, and PausePanel
    // finds ui already open.
    EXPECT_EQ(opened, (std::vector<std::string>{"Android", "spriteatlas", "font", "ui", "uicontrol"}));
  }
}

// A missing asset still ends in a callback, with null, and logs no error. A bundle that cannot be
// opened is the opposite: an error and no callback.
TEST_F(ABMgrTest, AnAssetTheBundleDoesNotHoldGivesTheCallbackNothing) {
  struct Case {
    const char* asset;
    bool isSync;
  };
  for (const Case& c : {Case{"NoSuchPanel", true}, Case{"NoSuchPanel", false}, Case{"FruitAtlas", false}}) {
    SCOPED_TRACE(c.asset);
    Delivery delivery;
    // "FruitAtlas" is in spriteatlas, not in ui.
    mgr()->LoadResAsync<TextAsset>("ui", c.asset, delivery.Take(), c.isSync);
    Frames(10);
    EXPECT_EQ(delivery.calls, 1);
    EXPECT_TRUE(delivery.gotNothing);
  }
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(ABMgrTest, TheAssetIsReadAsTheTypeAskedFor) {
  std::shared_ptr<Platform::RawAsset> raw;
  std::shared_ptr<Platform::Asset> byName;
  std::shared_ptr<Platform::Asset> byType;
  mgr()->LoadResAsync<Platform::RawAsset>(
      "spriteatlas", "FruitAtlas", [&](auto asset) { raw = asset; }, true);
  mgr()->LoadResAsync(
      "spriteatlas", "FruitAtlas", [&](auto asset) { byName = asset; }, true);
  // This overload is called without the sync flag, so its result needs the frames below, while the
  // two requests before it pass true.
  mgr()->LoadResAsync("spriteatlas", "FruitAtlas", Platform::AssetType::Of<TextAsset>(),
                      [&](auto asset) { byType = asset; });
  Frames(2);
  // Stops the test here if one pointer is null, because the lines below dereference them.
  ASSERT_TRUE(raw && byName && byType);
  // The bundle holds FruitAtlas as json and as png, and a request for raw data by bare name yields
  // the json one.
  EXPECT_EQ(raw->extension(), "json");
  // The request named no type, so this cast also checks that a json file is read as a TextAsset by
  // default.
  EXPECT_EQ(std::dynamic_pointer_cast<TextAsset>(byName)->text(), "atlas");
  EXPECT_EQ(std::dynamic_pointer_cast<TextAsset>(byType)->text(), "atlas");
}

TEST_F(ABMgrTest, ABundleThatCannotOpenEndsItsRequestsWithoutCallbacksForTheRun) {
  using Damage = BundleBuilder::Damage;
  for (const Damage damage : {Damage::Missing, Damage::Truncated, Damage::FlippedByte, Damage::NotSqlite}) {
    for (const bool isSync : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(damage)) + (isSync ? " sync" : " async"));
      // The order matters: ClearAB forgets the failure and the open bundles of the last round,
      // Pack writes an intact font again, and only then is it spoiled in this round's way.
      mgr()->ClearAB();
      bundles.Pack();
      bundles.Spoil("font", damage);
      opened.clear();
      // The log keeps growing over the eight rounds (four kinds of damage, each async and sync),
      // so errors are counted from this mark.
      const size_t before = log.errors().size();

      Delivery first;
      Delivery second;
      mgr()->LoadResAsync<TextAsset>("ui", "MainPanel", first.Take(), isSync);
      mgr()->LoadResAsync<TextAsset>("ui", "PausePanel", second.Take(), isSync);
      Frames(10);
      Delivery later;
      // Asked for long after the opening failed. The failure is remembered, so this request is
      // dropped as well and font is not tried again until ClearAB.
      mgr()->LoadResAsync<TextAsset>("ui", "MainPanel", later.Take(), isSync);
      Frames(10);

      EXPECT_EQ(first.calls + second.calls + later.calls, 0);
      EXPECT_EQ(Opens("ui"), 0);
      // A failed try does not reach the open listener, so the count stays 0 even though opening
      // font was attempted.
      EXPECT_EQ(Opens("font"), 0);
      // One line for each request: why it failed, then that it was dropped.
      const auto errors = log.errors();
      ASSERT_EQ(errors.size(), before + 3);
      // The wording tells the two cases apart: "cannot be opened" comes from the attempt itself,
      // "could not be opened" from a request dropped because of an earlier failure.
      EXPECT_NE(errors[before].find("AssetBundle 'font' cannot be opened"), std::string::npos) << errors[before];
      EXPECT_NE(errors[before + 1].find("AssetBundle 'font' could not be opened"), std::string::npos);
      EXPECT_NE(errors[before + 2].find("AssetBundle 'font' could not be opened"), std::string::npos);

      // Bundles that do not need it still load.
      Delivery other;
      // uicontrol depends on spriteatlas alone, so the broken font must not affect it.
      mgr()->LoadResAsync<TextAsset>("uicontrol", "FruitItem", other.Take(), isSync);
      Frames(10);
      EXPECT_EQ(other.calls, 1);
    }
  }
}

TEST_F(ABMgrTest, WithoutTheMainBundleNothingLoads) {
  // Removing the file here is early enough, because the main bundle is opened on the first request
  // and not when the fixture is built.
  bundles.Spoil("Android", BundleBuilder::Damage::Missing);
  Delivery first;
  Delivery second;
  mgr()->LoadResAsync<TextAsset>("ui", "MainPanel", first.Take(), true);
  mgr()->LoadResAsync<TextAsset>("ui", "MainPanel", second.Take());
  Frames(10);
  EXPECT_EQ(first.calls + second.calls, 0);
  const auto errors = log.errors();
  // One line for each request: the first reports the failed opening, the second only that it was
  // dropped because of it.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("AssetBundle 'Android' cannot be opened"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("AssetBundle 'Android' could not be opened"), std::string::npos) << errors[1];
}

TEST_F(ABMgrTest, ABundleMissingFromTheManifestIsNotOpened) {
  // A bundle file the manifest does not know cannot be checked, so it is not used.
  std::string error;
  // Writes the file directly after the fixture has packed, so it exists on disk but the manifest
  // has no entry for it.
  ASSERT_TRUE(Tools::BundlePacker::WriteBundle(bundles.BundlePath("late"), {{"Y.json", {'y'}}}, true, error));
  Delivery delivery;
  mgr()->LoadResAsync<TextAsset>("late", "Y", delivery.Take(), true);
  Frames(2);
  EXPECT_EQ(delivery.calls, 0);
  EXPECT_EQ(Opens("late"), 0);
  EXPECT_EQ(log.errors(), std::vector<std::string>{"AssetBundle 'late' is not in the manifest of 'Android'"});
}

TEST_F(ABMgrTest, UnLoadABReportsWhetherItUnloaded) {
  std::vector<bool> results;
  auto record = [&](bool result) { results.push_back(result); };

  mgr()->UnLoadAB("ui", record);  // never requested: no report
  EXPECT_TRUE(results.empty());

  Delivery opening;
  mgr()->LoadResAsync<TextAsset>("ui", "MainPanel", opening.Take());
  Frames(3);  // one frame per opening: the dependencies are open, "ui" itself is being opened
  mgr()->UnLoadAB("font", record);
  mgr()->UnLoadAB("ui", record);
  // font is fully open and is unloaded at once, which reports true. ui is still being opened, so
  // it is left alone and reports false, and its request still delivers below.
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  Frames(10);
  EXPECT_EQ(opening.calls, 1);

  Delivery kept;
  mgr()->LoadResAsync<TextAsset>("ui", "PausePanel", kept.Take(), true);
  std::shared_ptr<TextAsset> asset;
  mgr()->LoadResAsync<TextAsset>(
      "ui", "MainPanel", [&](auto a) { asset = a; }, true);
  // The report callback may be left out.
  mgr()->UnLoadAB("ui");
  EXPECT_EQ(asset->text(), "main");  // assets already read stay usable
  Delivery reopened;
  mgr()->LoadResAsync<TextAsset>("ui", "MainPanel", reopened.Take(), true);
  EXPECT_EQ(reopened.calls, 1);
  // Both ui and font were unloaded once with success, so each has been opened exactly twice by
  // now. The refused unload of ui must not add a third opening.
  EXPECT_EQ(Opens("ui"), 2);
  EXPECT_EQ(Opens("font"), 2);
}

TEST_F(ABMgrTest, ClearABEndsPendingRequestsAndStartsOver) {
  std::shared_ptr<TextAsset> kept;
  mgr()->LoadResAsync<TextAsset>(
      "ui", "MainPanel", [&](auto a) { kept = a; }, true);
  Delivery pending;
  mgr()->LoadResAsync<TextAsset>("uicontrol", "FruitItem", pending.Take());
  // The uicontrol request has not run a frame yet, so it is dropped: its callback is not called,
  // not even with null. The asset in kept stays readable because the shared pointer holds it.
  mgr()->ClearAB();
  Frames(10);
  EXPECT_EQ(pending.calls, 0);
  EXPECT_EQ(kept->text(), "main");

  Delivery after;
  mgr()->LoadResAsync<TextAsset>("ui", "MainPanel", after.Take(), true);
  EXPECT_EQ(after.calls, 1);
  // The main bundle is forgotten along with the others, so the next request opens it again to get
  // the manifest.
  EXPECT_EQ(Opens("Android"), 2);
  EXPECT_EQ(Opens("ui"), 2);
}

TEST_F(ABMgrTest, LoadDependenciesOpensOnlyTheDependencies) {
  mgr()->LoadDependencies("ui");
  // Checked without stepping a frame, so the dependencies are opened within the call, and ui
  // itself is not.
  EXPECT_EQ(opened, (std::vector<std::string>{"Android", "spriteatlas", "font"}));
  mgr()->LoadDependencies("uicontrol");
  // uicontrol needs only spriteatlas, which is already open, so the count stays at 3.
  EXPECT_EQ(opened.size(), 3u);
}

TEST_F(ABMgrTest, ABResMgrPassesLoadsOn) {
  Delivery sync;
  ABResMgr::Instance()->LoadResAsync<TextAsset>("ui", "MainPanel", sync.Take(), true);
  EXPECT_EQ(sync.text, "main");
  Delivery async;
  ABResMgr::Instance()->LoadResAsync<TextAsset>("ui", "PausePanel", async.Take());
  EXPECT_EQ(async.calls, 0);
  // Two frames are enough here because the request above has already opened ui and its
  // dependencies.
  Frames(2);
  EXPECT_EQ(async.text, "pause");
  EXPECT_FALSE(ABResMgr::Instance()->isDebug);
}

}  // namespace
