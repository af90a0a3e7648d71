/*
 * Exercises three kinds of singleton: plain managers, a component that makes its own object on
 * demand, and a component that something else has to add. The plain ones need no engine, so they
 * run as bare tests and share process-wide state such as `constructed`. The component ones run in
 * a fixture with two empty scenes, where a scene load or a frame step shows what survives and what
 * is removed.
 */
#include <atomic>
#include <thread>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/World.h"
#include "Scripts/Framework/Singleton/BaseManager.h"
#include "Scripts/Framework/Singleton/SingletonAutoMono.h"
#include "Scripts/Framework/Singleton/SingletonMono.h"
#include "TestSupport.h"

namespace {

// Atomic because the constructor that counts here may run on any of the racing threads.
std::atomic<int> constructed{0};

class CountedMgr : public BaseManager<CountedMgr> {
 private:
  // The constructor is private, so the base needs friendship to build the one instance.
  friend class BaseManager<CountedMgr>;
  CountedMgr() { ++constructed; }
};

// Has only a constructor that takes an argument: the singleton cannot make it.
class NoDefaultMgr : public BaseManager<NoDefaultMgr> {
 public:
  explicit NoDefaultMgr(int) {}
};

class Nested : public BaseManager<Nested> {
 public:
  CountedMgr* inner = nullptr;

 private:
  friend class BaseManager<Nested>;
  Nested() : inner(CountedMgr::Instance()) {}
};

// Reaches its own Instance while it is being made.
class SelfReaching : public BaseManager<SelfReaching> {
 public:
  // The constructor's initializer list overrides this default. A null here afterwards is therefore
  // the answer the inner Instance() call gave.
  SelfReaching* self = this;

 private:
  friend class BaseManager<SelfReaching>;
  SelfReaching() : self(Instance()) {}
};

// Expects that CountedMgr has not been made yet. Nested's constructor makes it too, so a test
// using Nested cannot come before this one in the same process.
TEST(BaseManagers, OneInstanceConstructedOnceEvenUnderConcurrentFirstAccess) {
  EXPECT_TRUE(CountedMgr::InstanceisNull());
  std::vector<std::thread> threads;
  std::vector<CountedMgr*> seen(16);
  // `i` is captured by value and the vector keeps its size, so the threads write to separate
  // slots. The joins below come before the first read.
  for (int i = 0; i < 16; ++i) threads.emplace_back([&seen, i] { seen[i] = CountedMgr::Instance(); });
  for (auto& thread : threads) thread.join();
  for (CountedMgr* instance : seen) EXPECT_EQ(instance, seen[0]);
  EXPECT_EQ(constructed.load(), 1);
  EXPECT_FALSE(CountedMgr::InstanceisNull());
}

TEST(BaseManagers, AConstructorMayReachAnotherManager) { EXPECT_EQ(Nested::Instance()->inner, CountedMgr::Instance()); }

TEST(BaseManagers, AConstructorThatReachesItsOwnInstanceIsRefusedNotRecursed) {
  LogRecorder log;
  SelfReaching* made = SelfReaching::Instance();
  ASSERT_NE(made, nullptr);
  // The inner call returned null while the outer one still completed, so the object exists and
  // later calls hand it out.
  EXPECT_EQ(made->self, nullptr);
  EXPECT_EQ(SelfReaching::Instance(), made);
  EXPECT_EQ(log.errors(),
            (std::vector<std::string>{"BaseManager: the constructor of SelfReaching reached its own Instance"}));
}

TEST(BaseManagers, ATypeWithoutAParameterlessConstructorLogsAndStaysAbsent) {
  LogRecorder log;
  EXPECT_EQ(NoDefaultMgr::Instance(), nullptr);
  // The second call tries again and logs again; the failure is not remembered as an instance.
  EXPECT_EQ(NoDefaultMgr::Instance(), nullptr);
  EXPECT_TRUE(NoDefaultMgr::InstanceisNull());
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"没有得到对应的无参构造函数", "没有得到对应的无参构造函数"}));
}

class AutoThing : public SingletonAutoMono<AutoThing> {};

class SceneSingletons : public EngineTest {
 protected:
  void SetUp() override {
    engine.world().RegisterScene("A", [] {});
    engine.world().RegisterScene("B", [] {});
    engine.world().LoadScene("A");
  }
};

TEST_F(SceneSingletons, AutoMonoMakesOneObjectNamedAfterItsTypeThatSurvivesSceneLoads) {
  AutoThing* first = AutoThing::Instance();
  EXPECT_EQ(first->gameObject()->name(), "AutoThing");
  EXPECT_EQ(AutoThing::Instance(), first);
  // Both scenes are empty, so an equal count after the load means the singleton's object was
  // neither lost nor made twice.
  const size_t objects = engine.world().ObjectCount();
  engine.world().LoadScene("B");
  EXPECT_EQ(AutoThing::Instance(), first);
  EXPECT_EQ(engine.world().ObjectCount(), objects);
}

TEST_F(SceneSingletons, AutoMonoIsMadeAgainAfterItsObjectIsDestroyed) {
  Platform::WeakRef<AutoThing> first = AutoThing::Instance();
  Platform::Destroy(first->gameObject());
  // The destroyed object is gone after a frame. The weak reference then reads as empty, where a
  // raw pointer would dangle.
  Frames(1);
  EXPECT_FALSE(first);
  AutoThing* second = AutoThing::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->gameObject()->name(), "AutoThing");
}

class Unique : public SingletonMono<Unique> {};

TEST_F(SceneSingletons, ALaterSingletonMonoRemovesItselfAndTheFirstSurvives) {
  EXPECT_EQ(Unique::Instance(), nullptr) << "never makes one";
  Unique* first = Platform::GameObject::Create("first")->AddComponent<Unique>();
  Platform::GameObject* otherObject = Platform::GameObject::Create("second");
  otherObject->AddComponent<Unique>();
  // The later component removes itself by the end of this frame, which is why the checks wait for
  // it.
  Frames(1);
  EXPECT_EQ(Unique::Instance(), first);
  EXPECT_EQ(otherObject->GetComponent<Unique>(), nullptr);
  EXPECT_EQ(Platform::GameObject::Find("second"), otherObject) << "only the component goes";
  engine.world().LoadScene("B");
  EXPECT_EQ(Unique::Instance(), first);
  // The second object lost its singleton component, so the scene load takes it like an ordinary
  // object, while the first one's survives.
  EXPECT_EQ(Platform::GameObject::Find("second"), nullptr);
}

}  // namespace
