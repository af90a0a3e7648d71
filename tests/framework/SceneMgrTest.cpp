/*
 * Runs SceneMgr's asynchronous and synchronous loads in a world with two registered scenes, whose
 * builders create one marker object apiece. The fixture makes "First" active and then listens for
 * the load event, storing the reported values in `progress` and a tag in `events`. A completion
 * callback adds its own tag to `events`, so the order of reports and completion can be read from
 * one list. The asynchronous path needs Frames to move on, while the synchronous one finishes
 * inside the call.
 */
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/SceneManager.h"
#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "Scripts/Framework/Scene/SceneMgr.h"
#include "TestSupport.h"

namespace {

class SceneLoading : public EngineTest {
 protected:
  void SetUp() override {
    engine.world().RegisterScene("First", [] { Platform::GameObject::Create("first"); });
    engine.world().RegisterScene("Second", [] { Platform::GameObject::Create("second"); });
    engine.world().LoadScene("First");
    EventCenter::Instance()->AddEventListener(E_EventType::E_SceneLoadChange,
                                              Callback<float>::Bind(this, [this](float p) {
                                                progress.push_back(p);
                                                events.push_back("progress");
                                              }));
  }
  std::vector<float> progress;
  std::vector<std::string> events;
};

TEST_F(SceneLoading, AsyncLoadReportsProgressEachFrameThenOneThenCallsBackInTheNewScene) {
  int calls = 0;
  SceneMgr::Instance()->LoadSceneAsync("Second", [&] {
    ++calls;
    events.push_back("done");
    EXPECT_EQ(Platform::SceneManager::activeSceneName(), "Second");
    EXPECT_NE(Platform::GameObject::Find("second"), nullptr);
    EXPECT_EQ(Platform::GameObject::Find("first"), nullptr);
  });
  ASSERT_EQ(progress.size(), 1u) << "the first report is made within the call";
  Frames(10);
  EXPECT_EQ(calls, 1);
  ASSERT_GE(progress.size(), 3u);
  EXPECT_EQ(progress.back(), 1.0f);
  // The final 1.0 must be sent once: a repeated end value would still pass the sorted check below,
  // since equal neighbours count as sorted.
  EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0f), 1);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(events.back(), "done");
  EXPECT_EQ(events[events.size() - 2], "progress");
}

TEST_F(SceneLoading, UnknownSceneLogsAndNeverCallsBack) {
  int calls = 0;
  SceneMgr::Instance()->LoadSceneAsync("Nowhere", [&] { ++calls; });
  SceneMgr::Instance()->LoadScene("Nowhere", [&] { ++calls; });
  Frames(10);
  EXPECT_EQ(calls, 0);
  // One error per call, so both the asynchronous and the synchronous path report the unknown name,
  // and neither sends progress.
  EXPECT_EQ(log.errors().size(), 2u);
  EXPECT_TRUE(progress.empty());
  EXPECT_EQ(Platform::SceneManager::activeSceneName(), "First");
}

TEST_F(SceneLoading, SynchronousLoadReplacesTheSceneBeforeTheCallback) {
  bool called = false;
  SceneMgr::Instance()->LoadScene("Second", [&] {
    called = true;
    EXPECT_NE(Platform::GameObject::Find("second"), nullptr);
  });
  EXPECT_TRUE(called);
}

}  // namespace
