/*
 * Exercises the two kinds of pool that PoolMgr keeps: plain records, and scene objects made from
 * templates. Plain records move in and out as unique_ptr, are reset when parked and come back in
 * the order they were parked. Scene objects pass through a template source that the ObjectPools
 * fixture replaces, so a test decides when a template arrives and can count the instances made. A
 * request takes an idle object first, makes a new one below the limit, and at the limit hands out
 * the object longest in use. PoolMgr is a single instance, so what one test leaves in it can reach
 * the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/World.h"
#include "Scripts/Framework/Pool/PoolMgr.h"
#include "Scripts/Framework/Pool/PoolObj.h"
#include "TestSupport.h"

using Platform::GameObject;

namespace {

// ResetInfo leaves a mark, so a record that has been through a pool can be told from a new one.
struct Note : IPoolObject {
  int id = 0;
  bool wasReset = false;
  void ResetInfo() override { wasReset = true; }
};

// A second type, there only to show that its pool is not mixed with Note's.
struct OtherNote : IPoolObject {
  void ResetInfo() override {}
};

TEST(PlainPools, RecordsComeBackFirstParkedFirstThenNewOnes) {
  PoolMgr& pool = *PoolMgr::Instance();
  auto a = std::make_unique<Note>();
  auto b = std::make_unique<Note>();
  // The raw pointers are taken before the moves. They serve to compare identity, since the pool
  // owns the records from then on.
  Note* first = a.get();
  Note* second = b.get();
  pool.PushObj(std::move(a));
  pool.PushObj(std::move(b));
  EXPECT_TRUE(first->wasReset) << "a record is cleared when it is parked";
  EXPECT_EQ(pool.GetObj<Note>().get(), first);
  auto again = pool.GetObj<Note>();
  EXPECT_EQ(again.get(), second);
  auto fresh = pool.GetObj<Note>();
  EXPECT_NE(fresh.get(), nullptr);
  EXPECT_FALSE(fresh->wasReset) << "nothing parked: a new record";
  // Had the null been queued, the next GetObj would have nothing to return for the dereference
  // below.
  pool.PushObj(std::unique_ptr<Note>());  // nothing to park: nothing happens
  EXPECT_FALSE(pool.GetObj<Note>()->wasReset);
}

TEST(PlainPools, NamespacesAndTypesKeepSeparatePools) {
  PoolMgr& pool = *PoolMgr::Instance();
  auto inBattle = std::make_unique<Note>();
  Note* parked = inBattle.get();
  pool.PushObj(std::move(inBattle), "battle");
  pool.PushObj(std::make_unique<OtherNote>());
  EXPECT_NE(pool.GetObj<Note>().get(), parked) << "the default namespace is another pool";
  EXPECT_EQ(pool.GetObj<Note>("battle").get(), parked);
}

TEST(PlainPools, AQueueThatWrapsAndGrowsKeepsItsOrder) {
  PoolMgr& pool = *PoolMgr::Instance();
  // The notes expected next, oldest first. It mirrors the pool's queue, so the default Note pool
  // has to be empty when this test starts.
  std::vector<Note*> order;
  std::vector<std::unique_ptr<Note>> out;
  auto park = [&](int n) {
    for (int i = 0; i < n; ++i) {
      auto note = std::make_unique<Note>();
      order.push_back(note.get());
      pool.PushObj(std::move(note));
    }
  };
  auto take = [&](int n) {
    for (int i = 0; i < n; ++i) {
      auto note = pool.GetObj<Note>();
      // A failed ASSERT leaves only this lambda, not the whole test.
      ASSERT_EQ(note.get(), order.front());
      order.erase(order.begin());
      // Taken notes are kept alive, so a later allocation cannot reuse an address and make two
      // notes look the same.
      out.push_back(std::move(note));
    }
  };
  // Three in and two out leave one. Five more make six, which the last take empties in order.
  park(3);
  take(2);
  park(5);  // wraps around, then grows with the ring part-way round
  take(6);
  EXPECT_TRUE(order.empty());
}

TEST(PlainPools, ClearPoolForgetsParkedRecords) {
  PoolMgr& pool = *PoolMgr::Instance();
  // Parking sets wasReset, so a false after ClearPool shows that this record did not come back.
  pool.PushObj(std::make_unique<Note>());
  pool.ClearPool();
  EXPECT_FALSE(pool.GetObj<Note>()->wasReset) << "a new record, not the parked one";
}

// Scene-object pools over a template source that makes instances on demand: built-in ones at
// once, bundle ones within the call when synchronous, else when the test delivers them.
class ObjectPools : public EngineTest {
 protected:
  // An asynchronous request held back until the test delivers it.
  struct Pending {
    std::string name;
    PoolTemplateSource::Delivery done;
  };

  PoolMgr& pool = *PoolMgr::Instance();
  // maxNum of the PoolObj on each template; absent: no PoolObj.
  std::map<std::string, int> limits{{"FruitItem", 2}, {"Sound/SoundObj", 3}};
  // Templates that are treated as not found: their requests get no delivery at all.
  std::vector<std::string> missing;
  std::vector<Pending> pending;
  // Counts the instances made, which shows whether an object was reused or created.
  int made = 0;

  // The source holds lambdas that capture this fixture, so it is set anew before each test and
  // must not be used after the fixture is gone.
  void SetUp() override {
    pool.SetTemplateSource(PoolTemplateSource{
        [this](const std::string& path) { return Make(path); },
        [this](const std::string& /*bundle*/, const std::string& name, bool isSync, PoolTemplateSource::Delivery done) {
          if (std::find(missing.begin(), missing.end(), name) != missing.end()) return;
          if (isSync) {
            done(Make(name));
          } else {
            pending.push_back({name, std::move(done)});
          }
        }});
  }

  // The "(Clone)" suffix lets a test see that the pool renames what it receives. Without an entry
  // in limits the instance gets no PoolObj.
  GameObject* Make(const std::string& name) {
    ++made;
    GameObject* instance = GameObject::Create(name + "(Clone)");
    if (auto it = limits.find(name); it != limits.end()) instance->AddComponent<PoolObj>()->maxNum = it->second;
    return instance;
  }

  void DeliverAll() {
    // The requests are moved out first, because a delivery may add new ones to pending while the
    // loop runs. The clear puts the moved-from vector in a known state.
    auto now = std::move(pending);
    pending.clear();
    for (Pending& p : now) p.done(Make(p.name));
  }

  // Asks synchronously, so the result is set before the call returns. It stays null if nothing was
  // delivered.
  GameObject* Fruit() {
    GameObject* got = nullptr;
    pool.GetObj(
        "uicontrol", "FruitItem", [&](GameObject* obj) { got = obj; }, true);
    return got;
  }
};

TEST_F(ObjectPools, TheFirstRequestMakesThePoolWithAnActiveObjectNamedAfterIt) {
  GameObject* got = nullptr;
  pool.GetObj("uicontrol", "FruitItem", [&](GameObject* obj) { got = obj; });
  EXPECT_EQ(got, nullptr) << "the template is still loading";
  DeliverAll();
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->name(), "FruitItem");
  EXPECT_TRUE(got->activeInHierarchy());
  const PoolData* data = pool.FindPool("FruitItem");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->UsedCount(), 1);
  EXPECT_EQ(data->maxNum, 2);
  ASSERT_NE(pool.PoolRoot(), nullptr);
  EXPECT_EQ(pool.PoolRoot()->name(), "Pool");
  EXPECT_NE(pool.PoolRoot()->transform()->Find("FruitItem"), nullptr) << "the pool's root sits under \"Pool\"";
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(ObjectPools, AtTheLimitTheLongestUsedObjectIsHandedOutAgain) {
  // The limit is 2. The third request returns first and moves it behind second, so the fourth
  // returns second, and no third instance is made.
  GameObject* first = Fruit();
  GameObject* second = Fruit();
  ASSERT_NE(first, second);
  EXPECT_EQ(Fruit(), first);
  EXPECT_EQ(Fruit(), second) << "the first moved to the end of the list";
  EXPECT_EQ(made, 2);
  EXPECT_EQ(pool.FindPool("FruitItem")->UsedCount(), 2);
}

TEST_F(ObjectPools, AParkedObjectIsTheSameOneNextTimeActiveAndDetached) {
  GameObject* a = Fruit();
  a->transform()->SetPosition({1.5f, -2, 0});
  pool.PushObj(a);
  EXPECT_FALSE(a->activeSelf());
  ASSERT_NE(a->transform()->parent(), nullptr);
  // Parking deactivates the object and hangs it under its pool's own root, which sits under
  // "Pool". Handing it out undoes both.
  EXPECT_EQ(a->transform()->parent()->name(), "FruitItem");
  EXPECT_EQ(a->transform()->parent()->parent(), pool.PoolRoot()->transform());
  EXPECT_EQ(pool.FindPool("FruitItem")->Count(), 1);
  EXPECT_EQ(pool.FindPool("FruitItem")->UsedCount(), 0);

  EXPECT_EQ(Fruit(), a);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_FLOAT_EQ(a->transform()->position().x, 1.5f) << "parking and handing out keep the world position";
  EXPECT_EQ(made, 1);
}

// Idle scene objects come back last in, first out, unlike plain records. Had the repeated push
// listed b twice, the second request would have returned b again and not a.
TEST_F(ObjectPools, TheLastParkedComesOutFirstAndASecondParkListsNothingTwice) {
  GameObject* a = Fruit();
  GameObject* b = Fruit();
  pool.PushObj(a);
  pool.PushObj(b);
  pool.PushObj(b);
  EXPECT_EQ(pool.FindPool("FruitItem")->Count(), 2);
  EXPECT_EQ(Fruit(), b);
  EXPECT_EQ(Fruit(), a);
  EXPECT_EQ(Fruit(), b) << "at the limit: the longest used, not b a second time from the idle ones";
  EXPECT_EQ(made, 2);
}

TEST_F(ObjectPools, BuiltInTemplatesComeWithinTheCall) {
  GameObject* sound = pool.GetObj("Sound/SoundObj");
  ASSERT_NE(sound, nullptr);
  // The whole path serves as the pool's name and the object's name, so PushObj finds the pool
  // again through it.
  EXPECT_EQ(sound->name(), "Sound/SoundObj");
  pool.PushObj(sound);
  EXPECT_EQ(pool.GetObj("Sound/SoundObj"), sound);
  EXPECT_EQ(made, 1);
}

TEST_F(ObjectPools, ATemplateWithoutPoolObjLogsOnceAndNeverMakesASecond) {
  // Without a PoolObj the limit is 0. The first object is still made, and later requests get that
  // same one. The message, logged once, asks for the script to be attached to the template.
  limits.erase("FruitItem");
  GameObject* only = Fruit();
  ASSERT_NE(only, nullptr);
  EXPECT_EQ(Fruit(), only);
  EXPECT_EQ(Fruit(), only);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(pool.FindPool("FruitItem")->maxNum, 0);
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"请为使用缓存池功能的预设体对象挂载PoolObj脚本 用于设置数量上限"}));
}

TEST_F(ObjectPools, RequestsWhileTheTemplateLoadsEachGetAnObjectEvenPastTheLimit) {
  // The three requests come before any instance exists, so none can be reused and each waits for
  // its own delivery. That puts three objects in use against a limit of 1. The synchronous request
  // afterwards makes no fourth but takes the oldest.
  limits["FruitItem"] = 1;
  std::vector<GameObject*> got;
  for (int i = 0; i < 3; ++i) pool.GetObj("uicontrol", "FruitItem", [&](GameObject* obj) { got.push_back(obj); });
  DeliverAll();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_NE(got[0], got[1]);
  EXPECT_NE(got[1], got[2]);
  EXPECT_EQ(pool.FindPool("FruitItem")->UsedCount(), 3);
  EXPECT_EQ(Fruit(), got[0]) << "beyond the limit the longest used goes first";
}

TEST_F(ObjectPools, AMissingTemplateNeverCallsBack) {
  missing.push_back("FruitItem");
  bool called = false;
  pool.GetObj(
      "uicontrol", "FruitItem", [&](GameObject*) { called = true; }, true);
  EXPECT_FALSE(called);
  EXPECT_EQ(pool.FindPool("FruitItem"), nullptr);
}

TEST_F(ObjectPools, AnObjectOfNoPoolStaysWhereItIs) {
  // No pool is named "Stray", so the push neither deactivates nor moves the object. The null push
  // at the end only has to return.
  GameObject* stray = GameObject::Create("Stray");
  pool.PushObj(stray);
  EXPECT_TRUE(stray->activeSelf());
  EXPECT_EQ(stray->transform()->parent(), nullptr);
  pool.PushObj(nullptr);
}

TEST_F(ObjectPools, AfterClearPoolANewRootAndANewPool) {
  GameObject* a = Fruit();
  pool.PushObj(a);
  GameObject* oldRoot = pool.PoolRoot();
  pool.ClearPool();
  EXPECT_EQ(pool.PoolRoot(), nullptr);
  GameObject* b = Fruit();
  EXPECT_NE(b, a) << "the old pool is forgotten";
  EXPECT_EQ(made, 2);
  ASSERT_NE(pool.PoolRoot(), nullptr);
  EXPECT_NE(pool.PoolRoot(), oldRoot);
}

TEST_F(ObjectPools, ASceneChangeTakesTheRootAndANewOneIsMade) {
  engine.world().RegisterScene("Next", [] {});
  Fruit();
  // The scene takes "Pool" with it, and PoolRoot reports null afterwards. ClearPool then forgets
  // the old pools before the next request builds a new root.
  ASSERT_TRUE(engine.world().LoadScene("Next"));
  EXPECT_EQ(pool.PoolRoot(), nullptr) << "\"Pool\" went with its scene";
  pool.ClearPool();
  ASSERT_NE(Fruit(), nullptr);
  EXPECT_NE(pool.PoolRoot(), nullptr);
}

TEST_F(ObjectPools, ObjectsDestroyedBehindThePoolsBackAreNotHandedOut) {
  limits["FruitItem"] = 1;
  GameObject* a = Fruit();
  // Destruction takes effect with the next frame. Since the limit is 1, counting the dead object
  // as used would hand it out again. The second half repeats this with a parked object.
  Platform::Destroy(a);
  Frames(1);
  GameObject* b = Fruit();
  ASSERT_NE(b, nullptr) << "with its only object gone the pool makes another";
  EXPECT_TRUE(b->IsAlive());
  EXPECT_EQ(made, 2);
  pool.PushObj(b);
  Platform::Destroy(b);
  Frames(1);
  GameObject* c = Fruit();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->IsAlive());
}

TEST_F(ObjectPools, WithoutLayoutNothingIsMadeOrMoved) {
  // The flag is static and outlives the test, so it is put back at the end. The checks in between
  // are EXPECT and not ASSERT, so a failure does not skip that line.
  PoolMgr::isOpenLayout = false;
  pool.ClearPool();
  GameObject* a = Fruit();
  pool.PushObj(a);
  EXPECT_EQ(pool.PoolRoot(), nullptr);
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(Fruit(), a);
  EXPECT_EQ(a->transform()->parent(), nullptr);
  PoolMgr::isOpenLayout = true;
}

}  // namespace
