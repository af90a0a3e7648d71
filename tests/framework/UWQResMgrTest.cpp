/*
 * Runs UWQResMgr loads against a local HTTPS server and checks what each one reports, and in which
 * order. The fixture's progress listener and the callbacks made by Failed and Took append to one
 * list, steps, so the order between events and callbacks can be compared directly. A test serves
 * its responses, starts a load, runs engine frames until the list shows the end, then reads the
 * list whole or split by ProgressValues and Calls. The progress event carries no load identity, so
 * values from overlapping loads mix in that list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "AudioTestClips.h"
#include "BundleBuilder.h"
#include "LocalHttpsServer.h"
#include "Platform/Core/TextAsset.h"
#include "Platform/Net/WebRequest.h"
#include "Platform/Net/WebRequestSystem.h"
#include "Platform/Render/SoftwareRenderer.h"
#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "Scripts/Framework/Res/UWQResMgr.h"
#include "TestSupport.h"

namespace {

// What a load did, in order: "progress" events with their value, and the callbacks.
struct Step {
  // Either "progress", a failure callback's name, or "name:description" for delivered content, as
  // in "texture:5x4". The value stays 0 for callbacks.
  std::string what;
  float value = 0;
};

class UWQResMgrTest : public EngineTest {
 protected:
  void SetUp() override {
    // GoogleTest skips the test body after this but still runs TearDown, so TearDown can be
    // reached with no listener added.
    if (!certificates.ok()) GTEST_SKIP() << certificates.failure();
    ASSERT_TRUE(TrustAndStart(certificates, server));
    EventCenter::Instance()->AddEventListener<float>(E_EventType::E_MusicDownloadProgress, progress);
  }
  void TearDown() override {
    // The listener captures this fixture, while the event centre is reached through a singleton;
    // left registered, it would write into a destroyed steps list during a later test.
    EventCenter::Instance()->RemoveEventListener<float>(E_EventType::E_MusicDownloadProgress, progress);
    // The defaults are shared state: without the reset, the 0.2 second timeout of the failure test
    // would carry over into later tests.
    Platform::WebRequest::DefaultSettings() = {};
  }

  UWQResMgr* mgr() { return UWQResMgr::Instance(); }

  std::function<void()> Failed(const std::string& name = "fail") {
    return [this, name] { steps.push_back({name}); };
  }
  template <class T>
  std::function<void(T)> Took(const std::string& name, std::function<std::string(const T&)> describe) {
    // T is the type the callback receives and must be named at the call. For assets it is a
    // shared_ptr, although LoadRes itself is given the bare asset type.
    return [this, name, describe](T content) { steps.push_back({name + ":" + describe(content)}); };
  }
  std::function<void(std::string)> TookText(const std::string& name = "done") {
    return Took<std::string>(name, [](const std::string& text) { return text; });
  }

  // Runs frames until the last step is a final progress event (1 or -1).
  bool RunUntilFinished() {
    // Looking at the last step alone works for loads run in sequence without clearing steps: a new
    // load raises 0 within its call, which hides the previous load's final 1. A load that fails
    // without raising progress never satisfies this, so such a test has to run a fixed number of
    // frames.
    return RunFramesUntil(host, [&] {
      return !steps.empty() && steps.back().what == "progress" && (steps.back().value == 1 || steps.back().value == -1);
    });
  }

  std::vector<float> ProgressValues() const {
    std::vector<float> values;
    for (const Step& step : steps)
      if (step.what == "progress") values.push_back(step.value);
    return values;
  }
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const Step& step : steps)
      if (step.what != "progress") calls.push_back(step.what);
    return calls;
  }

  TestCertificates certificates;
  // Members are initialised in declaration order, so certificates must stay above the server that
  // takes its argument from it.
  LocalHttpsServer server{certificates.trusted()};
  std::vector<Step> steps;
  Callback<float> progress = Callback<float>::Bind(this, [this](float value) { steps.push_back({"progress", value}); });
};

TEST_F(UWQResMgrTest, ATextLoadReportsItsProgressThenDeliversTheTextAndRaisesOne) {
  LocalHttpsServer::Response slow;
  slow.body = std::string(600, 'a') + std::string(400, 'b');
  // The server holds back after 600 of 1000 bytes, which makes the intermediate progress
  // predictable: 600 / 1000 = 0.6.
  slow.holdAfter = 600;
  server.Serve("/catalogue.xml", slow);

  mgr()->LoadRes<std::string>(
      server.Url("/catalogue.xml"),
      Took<std::string>("done", [](const std::string& text) { return std::to_string(text.size()); }), Failed());
  ASSERT_EQ(steps.size(), 1u) << "the first progress is raised within the call";
  EXPECT_EQ(steps[0].what, "progress");
  EXPECT_EQ(steps[0].value, 0.0f);

  // Callback steps carry the value 0, so this waits for a progress event above 0 and cannot be
  // ended by a callback.
  ASSERT_TRUE(RunFramesUntil(host, [&] { return steps.back().value > 0; }));
  EXPECT_FLOAT_EQ(steps.back().value, 0.6f);
  server.Release();
  ASSERT_TRUE(RunUntilFinished());

  EXPECT_EQ(Calls(), std::vector<std::string>{"done:1000"});
  ASSERT_GE(steps.size(), 3u);
  EXPECT_EQ(steps[steps.size() - 2].what, "done:1000") << "the content comes before the final 1";
  const std::vector<float> values = ProgressValues();
  // Stops before the last value, which is compared exactly with 1 after the loop. The values
  // before it must lie in 0 to 1 and never fall.
  for (size_t i = 0; i + 1 < values.size(); ++i) {
    EXPECT_GE(values[i], 0.0f);
    EXPECT_LE(values[i], 1.0f);
    if (i > 0) {
      EXPECT_GE(values[i], values[i - 1]) << "at " << i;
    }
  }
  EXPECT_EQ(values.back(), 1.0f);

  const size_t finished = steps.size();
  Frames(5);
  EXPECT_EQ(steps.size(), finished) << "nothing is raised once it is over";
  EXPECT_EQ(Platform::WebRequestSystem::Current()->ActiveCount(), 0u);
}

TEST_F(UWQResMgrTest, EachKindOfContentReachesItsCallback) {
  // Unequal sides, so that a swapped width and height would show in the expected "5x4".
  Platform::SoftwareRenderer renderer(5, 4);
  renderer.Clear(Platform::Color::Hex(0x00ff00));
  renderer.Present();
  ASSERT_TRUE(renderer.SavePng(dataFolder.File("icon.png")));
  std::ifstream png(dataFolder.File("icon.png"), std::ios::binary);
  server.Serve("/icon.png", std::string(std::istreambuf_iterator<char>(png), {}));
  // A quarter of a second is expected to give 11025 samples, which is 44100 a second.
  const auto wav = audiotest::WavOfSeconds(0.25);
  server.Serve("/pop.wav", std::string(wav.begin(), wav.end()));
  // The explicit length is needed because the data begins with a zero byte; built from the bare
  // literal, the string would be empty.
  server.Serve("/bytes", std::string("\x00\x01\xff", 3));
  BundleBuilder bundles;
  bundles.File("extras", "note.txt", "a note");
  bundles.Pack();
  std::ifstream bundle(bundles.BundlePath("extras"), std::ios::binary);
  server.Serve("/extras", std::string(std::istreambuf_iterator<char>(bundle), {}));

  // Each load finishes before the next starts, which fixes the order of the four entries compared
  // at the end.
  mgr()->LoadRes<std::vector<unsigned char>>(
      server.Url("/bytes"),
      Took<std::vector<unsigned char>>("bytes", [](const auto& bytes) { return std::to_string(bytes.size()); }),
      Failed());
  ASSERT_TRUE(RunUntilFinished());
  mgr()->LoadRes<Platform::Texture>(
      server.Url("/icon.png"),
      Took<std::shared_ptr<Platform::Texture>>(
          "texture",
          [](const auto& t) { return t ? std::to_string(t->width()) + "x" + std::to_string(t->height()) : "none"; }),
      Failed());
  ASSERT_TRUE(RunUntilFinished());
  mgr()->LoadRes<Platform::AudioClip>(
      server.Url("/pop.wav"),
      Took<std::shared_ptr<Platform::AudioClip>>(
          "clip", [](const auto& clip) { return clip ? std::to_string(clip->samples()) : "none"; }),
      Failed());
  ASSERT_TRUE(RunUntilFinished());
  mgr()->LoadRes<Platform::AssetBundle>(server.Url("/extras"),
                                        Took<std::shared_ptr<Platform::AssetBundle>>(
                                            "bundle",
                                            [](const std::shared_ptr<Platform::AssetBundle>& bundle) {
                                              const auto text =
                                                  bundle ? bundle->LoadAsset<Platform::TextAsset>("note") : nullptr;
                                              return text ? text->text() : std::string("none");
                                            }),
                                        Failed());
  ASSERT_TRUE(RunUntilFinished());

  EXPECT_EQ(Calls(), (std::vector<std::string>{"bytes:3", "texture:5x4", "clip:11025", "bundle:a note"}));
}

TEST_F(UWQResMgrTest, AFailedLoadCallsFailCallBackAndRaisesMinusOne) {
  LocalHttpsServer::Response silent;
  silent.neverAnswer = true;
  server.Serve("/silent", silent);
  server.Serve("/not-an-image", "text");
  // Set before any load starts, so the silent server's case ends in a timeout after 0.2 seconds.
  // It applies to the other cases too.
  Platform::WebRequest::DefaultSettings().timeoutSeconds = 0.2;

  struct Case {
    const char* what;
    // Deferred, so that building the table starts nothing and each load begins after its own
    // steps.clear().
    std::function<void()> load;
    // Whether a fail callback was given.
    bool withFailCallBack = true;
  };
  const std::vector<Case> cases = {
      {"a missing file", [this] { mgr()->LoadRes<std::string>(server.Url("/gone.xml"), TookText(), Failed()); }},
      {"a server that never answers",
       [this] { mgr()->LoadRes<std::string>(server.Url("/silent"), TookText(), Failed()); }},
      {"content that does not decode",
       [this] {
         // Here the transfer itself can succeed; the failure comes from turning the text into a
         // texture, and must be reported like a network failure.
         mgr()->LoadRes<Platform::Texture>(
             server.Url("/not-an-image"),
             Took<std::shared_ptr<Platform::Texture>>("done", [](const auto&) { return std::string("texture"); }),
             Failed());
       }},
      {"no fail callback", [this] { mgr()->LoadRes<std::string>(server.Url("/gone.xml"), TookText()); }, false},
  };
  for (const Case& c : cases) {
    // Without this, the second case would see two "fail" entries, its own and the first case's.
    steps.clear();
    c.load();
    ASSERT_TRUE(RunUntilFinished()) << c.what;
    EXPECT_EQ(Calls(), c.withFailCallBack ? std::vector<std::string>{"fail"} : std::vector<std::string>{}) << c.what;
    EXPECT_EQ(ProgressValues().back(), -1.0f) << c.what;
    if (c.withFailCallBack) {
      EXPECT_EQ(steps[steps.size() - 2].what, "fail") << c.what << ": the fail callback comes before -1";
    }
  }
}

TEST_F(UWQResMgrTest, ATypeTheWebCannotDeliverFailsAtOnce) {
  mgr()->LoadRes<Platform::TextAsset>(
      server.Url("/anything"),
      Took<std::shared_ptr<Platform::TextAsset>>("done", [](const auto&) { return std::string("text asset"); }),
      Failed());
  EXPECT_EQ(Calls(), std::vector<std::string>{"fail"}) << "within the call";
  EXPECT_TRUE(ProgressValues().empty());
  // There is no final progress event to wait for, so a few frames give a late callback or request
  // time to appear.
  Frames(3);
  EXPECT_EQ(steps.size(), 1u);
  EXPECT_EQ(server.Requests("/anything"), 0);
}

TEST_F(UWQResMgrTest, StopDownloadDropsTheLatestLoadsCallbacksAndAbortsItsTransfer) {
  LocalHttpsServer::Response slow;
  slow.body = std::string(1000, 's');
  // Both responses stall after 100 of 1000 bytes, which keeps the two transfers open together
  // until Release.
  slow.holdAfter = 100;
  server.Serve("/first", slow);
  server.Serve("/second", slow);

  mgr()->LoadRes<std::string>(server.Url("/first"), TookText("first"), Failed("first failed"));
  mgr()->LoadRes<std::string>(server.Url("/second"), TookText("second"), Failed("second failed"));
  auto* system = Platform::WebRequestSystem::Current();
  // Waits until both requests have reached the server, so that the stop hits a transfer already
  // under way and not one still waiting to start.
  ASSERT_TRUE(RunFramesUntil(host, [&] { return server.Requests("/first") == 1 && server.Requests("/second") == 1; }));
  EXPECT_EQ(system->ActiveCount(), 2u);

  mgr()->StopDownload();
  // No frame runs between the stop and this check, so the count must drop from 2 to 1 inside
  // StopDownload.
  EXPECT_EQ(system->ActiveCount(), 1u) << "the latest transfer ends at once";
  server.Release();
  // The final event awaited here belongs to the first load; the frames after it leave time for a
  // stray callback from the stopped one.
  ASSERT_TRUE(RunUntilFinished());
  Frames(5);
  EXPECT_EQ(Calls(), std::vector<std::string>{"first:" + slow.body}) << "only the earlier load delivers";
  EXPECT_EQ(system->ActiveCount(), 0u);

  // Nothing left to stop.
  mgr()->StopDownload();
  Frames(1);
}

}  // namespace
