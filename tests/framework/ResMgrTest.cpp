/*
 * Checks how ResMgr shares and counts loaded assets on top of the built-in Resources. A load adds
 * one reference and an unload takes one away. The first load runs the registered factory, and
 * later ones get the same asset until it is dropped. Asynchronous loads deliver on a later frame,
 * which the tests bring about with Frames, unless the asset is already there. The count of factory
 * runs tells a shared asset from one made anew.
 */
#include <gtest/gtest.h>

#include "Platform/Assets/Resources.h"
#include "Platform/Core/TextAsset.h"
#include "Scripts/Framework/Res/ResMgr.h"
#include "TestSupport.h"

namespace {

using Platform::AssetType;
using Platform::Resources;
using Platform::TextAsset;

class ResMgrTest : public EngineTest {
 protected:
  ResMgrTest() {
    Resources::Clear();
    // Each run numbers its text, so "canvas 1" and "canvas 2" tell the first asset from a remade
    // one. The factory captures the fixture.
    Resources::Register<TextAsset>("UI/Canvas", [this] {
      ++made;
      return std::make_shared<TextAsset>("Canvas", "canvas " + std::to_string(made));
    });
  }
  // Removes the factories, because the one for UI/Canvas would otherwise keep a pointer to a
  // destroyed fixture.
  ~ResMgrTest() override { Resources::Clear(); }
  ResMgr* mgr() { return ResMgr::Instance(); }
  int Refs() { return mgr()->GetRefCount<TextAsset>("UI/Canvas"); }

  int made = 0;
};

TEST_F(ResMgrTest, LoadingTheSamePathAndTypeTwiceGivesOneAssetWithTwoReferences) {
  const auto first = mgr()->Load<TextAsset>("UI/Canvas");
  const auto second = mgr()->Load<TextAsset>("UI/Canvas");
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(Refs(), 2);
  EXPECT_EQ(made, 1);
}

TEST_F(ResMgrTest, UnloadingMoreThanWasLoadedLogsAndStaysNegative) {
  // The returned pointer is dropped at once, yet the count stays at 1: it follows Load and
  // UnloadAsset calls, not the shared_ptr copies in use.
  mgr()->Load<TextAsset>("UI/Canvas");
  mgr()->UnloadAsset<TextAsset>("UI/Canvas");
  EXPECT_EQ(Refs(), 0);
  EXPECT_TRUE(log.errors().empty());
  // One unload too many is logged and not clamped to 0, so the count keeps showing the imbalance.
  mgr()->UnloadAsset<TextAsset>("UI/Canvas");
  EXPECT_EQ(Refs(), -1);
  EXPECT_EQ(log.errors(), std::vector<std::string>{"引用计数小于0了，请检查使用和卸载是否配对执行"});
}

TEST_F(ResMgrTest, AnAssetMarkedForDeletionGoesWhenTheLastUserLetsGo) {
  // Holding this pointer keeps the old asset's address occupied, so the comparison after the
  // reload cannot match by chance.
  const auto first = mgr()->Load<TextAsset>("UI/Canvas");
  mgr()->Load<TextAsset>("UI/Canvas");
  // The deletion mark does nothing while another user is left. Only the unload that brings the
  // count to 0 removes the asset.
  mgr()->UnloadAsset<TextAsset>("UI/Canvas", true);
  EXPECT_EQ(Refs(), 1);
  mgr()->UnloadAsset<TextAsset>("UI/Canvas", true);
  EXPECT_EQ(Refs(), 0);
  // Gone from the manager and released by the built-in resources: the next load is new.
  EXPECT_NE(mgr()->Load<TextAsset>("UI/Canvas"), first);
  EXPECT_EQ(Refs(), 1);
}

TEST_F(ResMgrTest, AsyncLoadsShareOneLoadAndDeliverOnALaterFrame) {
  std::vector<std::string> got;
  auto a = Callback<std::shared_ptr<TextAsset>>::Bind(
      &got, [&](std::shared_ptr<TextAsset> t) { got.push_back("a " + t->text()); });
  auto b = Callback<std::shared_ptr<TextAsset>>::Bind(
      &got, [&](std::shared_ptr<TextAsset> t) { got.push_back("b " + t->text()); });
  mgr()->LoadAsync<TextAsset>("UI/Canvas", a);
  mgr()->LoadAsync<TextAsset>("UI/Canvas", b);
  EXPECT_TRUE(got.empty());
  Frames(2);
  // Both callbacks run in the order of the requests and see "canvas 1", so the factory ran once
  // for the two.
  EXPECT_EQ(got, (std::vector<std::string>{"a canvas 1", "b canvas 1"}));
  EXPECT_EQ(Refs(), 2);

  // Loaded already: at once.
  mgr()->LoadAsync<TextAsset>("UI/Canvas", a);
  EXPECT_EQ(got.size(), 3u);
  EXPECT_EQ(Refs(), 3);
}

TEST_F(ResMgrTest, ASyncLoadDuringAnAsyncOneFinishesItAtOnce) {
  std::shared_ptr<TextAsset> waited;
  mgr()->LoadAsync<TextAsset>("UI/Canvas",
                              Callback<std::shared_ptr<TextAsset>>::Bind(this, [&](auto t) { waited = t; }));
  // The synchronous load completes the pending one and calls its waiting callback before
  // returning. Each of the two requests holds a reference.
  const auto now = mgr()->Load<TextAsset>("UI/Canvas");
  ASSERT_TRUE(now);
  EXPECT_EQ(waited, now);
  // Further frames must not load the asset a second time or replace the one delivered.
  Frames(3);
  EXPECT_EQ(waited, now);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(Refs(), 2);
}

TEST_F(ResMgrTest, ACallbackUnloadedWhileLoadingIsNotCalled) {
  int calls = 0;
  int kept = 0;
  struct Listener {
    int* calls;
    void OnLoaded(std::shared_ptr<TextAsset>) { ++*calls; }
  } listener{&calls};
  Callback<std::shared_ptr<TextAsset>> dropped(&listener, &Listener::OnLoaded);
  mgr()->LoadAsync<TextAsset>("UI/Canvas", dropped);
  mgr()->LoadAsync<TextAsset>("UI/Canvas", Callback<std::shared_ptr<TextAsset>>::Bind(this, [&](auto) { ++kept; }));
  // This callback is built anew, but from the same object and method as dropped, and that is
  // enough to match the waiting one. Its reference goes too, which leaves the 1 of the other
  // request.
  mgr()->UnloadAsset<TextAsset>("UI/Canvas", false,
                                Callback<std::shared_ptr<TextAsset>>(&listener, &Listener::OnLoaded));
  Frames(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(Refs(), 1);
}

TEST_F(ResMgrTest, TheRunTimeTypeFormsMeetTheTypedOnes) {
  const auto typed = mgr()->Load<TextAsset>("UI/Canvas");
  std::shared_ptr<Platform::Asset> untyped;
  // The typed load has already finished, so the callback runs within this call and no frame is
  // needed.
  mgr()->LoadAsync("UI/Canvas", AssetType::Of<TextAsset>(),
                   ResInfoBase::BaseCallBack::Bind(this, [&](std::shared_ptr<Platform::Asset> a) { untyped = a; }));
  EXPECT_EQ(untyped, typed);
  EXPECT_EQ(Refs(), 2);
  mgr()->UnloadAsset("UI/Canvas", AssetType::Of<TextAsset>());
  EXPECT_EQ(Refs(), 1);

  // Loading through the run-time form first, then the typed one.
  std::shared_ptr<Platform::Asset> viaBase;
  std::shared_ptr<TextAsset> viaTyped;
  Resources::Register<TextAsset>("UI/EventSystem", [] { return std::make_shared<TextAsset>("EventSystem", "es"); });
  // Now the run-time form starts the load and the typed request joins it while it is pending. Both
  // must end on one asset with two references.
  mgr()->LoadAsync("UI/EventSystem", AssetType::Of<TextAsset>(),
                   ResInfoBase::BaseCallBack::Bind(this, [&](std::shared_ptr<Platform::Asset> a) { viaBase = a; }));
  mgr()->LoadAsync<TextAsset>("UI/EventSystem",
                              Callback<std::shared_ptr<TextAsset>>::Bind(this, [&](auto t) { viaTyped = t; }));
  Frames(2);
  ASSERT_TRUE(viaTyped);
  EXPECT_EQ(viaBase, viaTyped);
  EXPECT_EQ(mgr()->GetRefCount<TextAsset>("UI/EventSystem"), 2);
}

TEST_F(ResMgrTest, UnloadUnusedAssetsDropsOnlyWhatNobodyUses) {
  mgr()->Load<TextAsset>("UI/Canvas");
  mgr()->UnloadAsset<TextAsset>("UI/Canvas");  // count 0, not marked for deletion: kept
  Resources::Register<TextAsset>("UI/UICamera", [] { return std::make_shared<TextAsset>("UICamera", "cam"); });
  mgr()->Load<TextAsset>("UI/UICamera");
  bool done = false;
  mgr()->UnloadUnusedAssets([&] { done = true; });
  EXPECT_FALSE(done);
  Frames(2);
  EXPECT_TRUE(done);
  // A count of 0 is also what a kept but unused asset reports, so the release is proved only by
  // the second factory run below.
  EXPECT_EQ(Refs(), 0);
  EXPECT_EQ(mgr()->GetRefCount<TextAsset>("UI/UICamera"), 1);
  mgr()->Load<TextAsset>("UI/Canvas");
  EXPECT_EQ(made, 2);  // the unused one was released and is made anew
}

TEST_F(ResMgrTest, ClearDicForgetsEverythingAndEndsPendingLoads) {
  mgr()->Load<TextAsset>("UI/Canvas");
  int calls = 0;
  Resources::Register<TextAsset>("UI/UICamera", [] { return std::make_shared<TextAsset>("UICamera", "cam"); });
  // Still loading when ClearDic is called. Its callback must not run in the frames that follow,
  // and its reference is forgotten with the rest.
  mgr()->LoadAsync<TextAsset>("UI/UICamera", Callback<std::shared_ptr<TextAsset>>::Bind(this, [&](auto) { ++calls; }));
  bool done = false;
  mgr()->ClearDic([&] { done = true; });
  Frames(3);
  EXPECT_TRUE(done);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Refs(), 0);
  EXPECT_EQ(mgr()->GetRefCount<TextAsset>("UI/UICamera"), 0);
}

}  // namespace
