/*
 * Drives LocalAnalyticsService through the static Analytics calls, reads back the JSON lines it
 * leaves in the data folder, and then checks what its uploader posts to a local HTTPS server. The
 * base fixture starts a service on clocks the test controls, and consent plus the collection
 * switch open the way to the log. The service adds events of its own, such as session_start, so
 * the expected counts run above what a test logs. The upload fixture adds certificates, a server
 * and a frame loop, so batching and retries run on engine time.
 */
#include "Platform/Analytics/LocalAnalyticsService.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "LocalHttpsServer.h"
#include "Platform/Analytics/Analytics.h"
#include "Platform/Core/BuildSettings.h"
#include "Platform/Core/World.h"
#include "Platform/Net/WebRequest.h"
#include "Platform/Net/WebRequestSystem.h"
#include "TestSupport.h"

using Platform::Analytics;
using Platform::ConsentStatus;
using Platform::ConsentType;
using Platform::LocalAnalyticsService;

namespace {

const Platform::ConsentSettings kAllGranted{{ConsentType::AnalyticsStorage, ConsentStatus::Granted},
                                            {ConsentType::AdStorage, ConsentStatus::Granted},
                                            {ConsentType::AdUserData, ConsentStatus::Granted},
                                            {ConsentType::AdPersonalization, ConsentStatus::Granted}};

class LocalAnalytics : public EngineTest {
 protected:
  // A service on the test's data folder, on the test's clocks, taking its turn in the frame.
  LocalAnalyticsService& Start(LocalAnalyticsService::Options options = {}) {
    // Folder and app id replace whatever the caller set, while a clock already given is kept; the
    // upload tests rely on that to pass the engine's.
    options.dataFolder = dataFolder.path();
    options.appId = "org.fruitstack.test";
    if (!options.clock) options.clock = [this] { return now; };
    // Each reading moves the wall clock on by a second, so no two readings are equal.
    options.wallClockMs = [this] { return wallMs += 1000; };
    service = engine.AddSubsystem(std::make_unique<LocalAnalyticsService>(std::move(options)));
    return *service;
  }
  // Both calls are needed, but either order works: the first test below turns the switch on before
  // it grants consent.
  void Consent() {
    Analytics::SetConsent(kAllGranted);
    Analytics::SetAnalyticsCollectionEnabled(true);
  }
  // A missing file gives an empty list. A line that is not valid JSON makes parse throw, so each
  // call also checks that the whole file is well formed.
  std::vector<nlohmann::json> Lines(const char* file = Platform::AnalyticsEventLog::kFileName) const {
    std::ifstream in(dataFolder.File(file));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& line : Lines()) names.push_back(line["name"]);
    return names;
  }

  // In seconds, and it stands still until a test adds to it; wallMs counts milliseconds.
  double now = 100;
  int64_t wallMs = 1'800'000'000'000;
  // Not owned: the engine takes the service over in AddSubsystem.
  LocalAnalyticsService* service = nullptr;
};

}  // namespace

TEST_F(LocalAnalytics, NothingIsWrittenBeforeConsentAndTheSwitchAreBothOn) {
  Start();
  Analytics::LogEvent("early", {});
  Analytics::SetAnalyticsCollectionEnabled(true);
  Analytics::LogEvent("switched_on_without_consent", {});
  Analytics::SetConsent({{ConsentType::AnalyticsStorage, ConsentStatus::Denied}});
  Analytics::LogEvent("storage_denied", {});
  // Not even an empty file may appear while either half of the permission is lacking.
  EXPECT_FALSE(std::filesystem::exists(dataFolder.File("analytics.jsonl")));
  EXPECT_EQ(Analytics::eventsWritten(), 0);

  Analytics::SetConsent(kAllGranted);
  Analytics::LogEvent("level_end", {{"level", "3"}});
  // The three earlier events are gone for good: they are not held back and written once consent
  // arrives.
  EXPECT_EQ(Names(), (std::vector<std::string>{"first_open", "session_start", "level_end"}));
  EXPECT_EQ(Analytics::eventsWritten(), 3);
  EXPECT_TRUE(Analytics::collectionEnabled());

  Analytics::SetAnalyticsCollectionEnabled(false);
  Analytics::LogEvent("switched_off", {});
  EXPECT_EQ(Lines().size(), 3u);
}

TEST_F(LocalAnalytics, EachLineHoldsTheNameParametersInOrderTimeAndSession) {
  Start();
  Consent();
  Analytics::LogEvent("empty", {});
  Analytics::LogEvent("ordered", {{"zeta", "5"}, {"alpha", "x"}});
  Analytics::LogEvent("custom_progress_event", "percent", 0.25);
  Analytics::LogEvent(std::string(60, 'n'), {{std::string(50, 'k'), std::string(150, 'v')}});
  const auto lines = Lines();
  // Two events from the service itself, first_open and session_start, then the four logged here;
  // that puts "empty" at index 2.
  ASSERT_EQ(lines.size(), 6u);
  const nlohmann::json& empty = lines[2];
  EXPECT_EQ(empty["name"], "empty");
  EXPECT_EQ(empty["params"], nlohmann::json::object());
  EXPECT_TRUE(empty["time"].is_number_integer());
  EXPECT_EQ(empty["session_id"], lines[1]["session_id"]);
  // The id joins the session id and the event's number in the session. This is the third event,
  // after first_open and session_start, hence "-3".
  EXPECT_EQ(empty["id"], std::to_string(empty["session_id"].get<int64_t>()) + "-3");
  // The order of the parameters as given, not sorted.
  std::ifstream in(dataFolder.File("analytics.jsonl"));
  // Searched as raw text because nlohmann::json sorts object keys when it parses, which would hide
  // the written order.
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find(R"("params":{"zeta":"5","alpha":"x"})"), std::string::npos) << text;
  EXPECT_EQ(lines[4]["params"]["percent"], 0.25);
  EXPECT_EQ(lines[5]["name"].get<std::string>().size(), LocalAnalyticsService::kMaxNameBytes);
  EXPECT_EQ(lines[5]["params"].begin().value().get<std::string>().size(), LocalAnalyticsService::kMaxValueBytes);
}

TEST_F(LocalAnalytics, ScenesBackgroundAndLongAbsencesAreRecordedWithoutBeingAsked) {
  Start();
  engine.world().RegisterScene("Lobby", [] {});
  Consent();
  engine.world().LoadScene("Lobby");
  now += 2.5;
  engine.SetBackground(true);
  // A short absence continues the session; a long one starts another.
  now += 600;
  engine.SetBackground(false);
  now += 1;
  engine.SetBackground(true);
  // An absence of exactly the timeout already counts as long, so this pins the boundary as well.
  now += LocalAnalyticsService::kSessionTimeoutSeconds;
  engine.SetBackground(false);
  const auto lines = Lines();
  std::vector<std::string> names;
  for (const auto& line : lines) names.push_back(line["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"first_open", "session_start", "screen_view", "user_engagement",
                                             "user_engagement", "session_start"}));
  EXPECT_EQ(lines[2]["params"], (nlohmann::json{{"screen_name", "Lobby"}}));
  EXPECT_EQ(lines[3]["params"], (nlohmann::json{{"engagement_time_msec", 2500}}));
  // Only the second spell in front counts: neither the 600 seconds away nor the 2500 ms already
  // reported are in it.
  EXPECT_EQ(lines[4]["params"], (nlohmann::json{{"engagement_time_msec", 1000}}));
  EXPECT_EQ(lines[4]["session_id"], lines[1]["session_id"]);
  EXPECT_GT(lines[5]["session_id"], lines[1]["session_id"]);
}

TEST_F(LocalAnalytics, OnlyTheFirstRunOnADataFolderRecordsFirstOpen) {
  {
    // Scoped so that the first service is destroyed before the second starts on the same folder,
    // as in two runs of the program. It is never added to the engine; constructing it is enough
    // for the static calls to reach it.
    LocalAnalyticsService::Options options;
    options.dataFolder = dataFolder.path();
    LocalAnalyticsService first(options);
    Consent();
  }
  Start();
  Consent();
  EXPECT_EQ(Names(), (std::vector<std::string>{"first_open", "session_start", "session_start"}));
}

TEST_F(LocalAnalytics, TheLogIsCappedByMovingTheOldHalfAside) {
  LocalAnalyticsService::Options options;
  options.rotateBytes = 2048;
  Start(options);
  Consent();
  for (int i = 0; i < 200; ++i) Analytics::LogEvent("tick", {{"n", std::to_string(i)}});
  for (const char* file : {"analytics.jsonl", "analytics.1.jsonl"})
    EXPECT_LE(std::filesystem::file_size(dataFolder.File(file)), 2048u) << file;
  const auto current = Lines();
  ASSERT_FALSE(current.empty());
  EXPECT_EQ(current.back()["params"]["n"], "199");
  // The two files must join without a gap. If the current one holds 20 lines, they are ticks 180
  // to 199, and the older file has to end with 179.
  EXPECT_EQ(Lines("analytics.1.jsonl").back()["params"]["n"].get<std::string>(),
            std::to_string(199 - static_cast<int>(current.size())));
  // 200 ticks plus first_open and session_start. The counter covers every line written, including
  // those no longer in either file.
  EXPECT_EQ(Analytics::eventsWritten(), 202);
}

TEST_F(LocalAnalytics, ALineCutShortByACrashDoesNotSpoilTheNextOne) {
  // The temporary stream closes at the end of this statement, so the broken last line, with no
  // newline, is on disk before the service starts.
  std::ofstream(dataFolder.File("analytics.jsonl")) << R"({"name":"whole"})"
                                                    << "\n"
                                                    << R"({"name":"cut sh)";
  Start();
  Consent();
  std::ifstream in(dataFolder.File("analytics.jsonl"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The whole line, the cut one, first_open and session_start. Lines() would throw on the cut one,
  // so the file is read as plain text here.
  ASSERT_EQ(lines.size(), 4u);
  // Parses only if the service ended the broken line before writing its own. An existing log does
  // not stop first_open either.
  EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "first_open");
}

TEST_F(LocalAnalytics, TheDependencyCheckLooksAtTheDataFolderOnAWorker) {
  EXPECT_EQ(LocalAnalyticsService::CheckDependencies(dataFolder.path()), Platform::DependencyStatus::Available);
  EXPECT_EQ(LocalAnalyticsService::CheckDependencies(dataFolder.File("missing")),
            Platform::DependencyStatus::UnavailableMissing);
  EXPECT_EQ(LocalAnalyticsService::CheckDependencies(""), Platform::DependencyStatus::UnavailableMissing);

  Start();
  std::thread::id ranOn;
  // Starts on a value the check should not give, so a callback that never ran fails the test.
  Platform::DependencyStatus status = Platform::DependencyStatus::UnavailableOther;
  Analytics::CheckAndFixDependenciesAsync([&](Platform::DependencyStatus result) {
    ranOn = std::this_thread::get_id();
    status = result;
  });
  // The callback writes to these locals by reference from another thread, so the wait must come
  // before they are read or go out of scope.
  Analytics::WaitForDependencyCheck();
  EXPECT_EQ(status, Platform::DependencyStatus::Available);
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_EQ(Analytics::DefaultInstance().appId, "org.fruitstack.test");
}

TEST_F(LocalAnalytics, OnlyAnHttpsEndpointIsPostedTo) {
  struct Case {
    const char* endpoint;
    bool posted;
  };
  for (const Case& c : {Case{"https://collect.example.org/v1", true}, Case{"http://collect.example.org/v1", false},
                        Case{"file:///etc/passwd", false}, Case{"https://", false}, Case{"", false}})
    EXPECT_EQ(LocalAnalyticsService::IsUploadAddress(c.endpoint), c.posted) << c.endpoint;

  Platform::BuildSettings::Set("analyticsEndpoint", "http://collect.example.org/v1");
  LocalAnalyticsService* installed = LocalAnalyticsService::Install(engine);
  EXPECT_EQ(installed->uploader(), nullptr);
  EXPECT_EQ(log.errors(), (std::vector<std::string>{
                              "The analytics endpoint is not an https address; events are kept on this machine only"}));
  // The setting was made through a static call, so it is cleared by hand. The checks above are
  // EXPECTs, which carry on after a failure and so still reach this line.
  Platform::BuildSettings::Clear();
}

// ---- The upload, against a local HTTPS server of the test's. ----

class AnalyticsUpload : public LocalAnalytics {
 protected:
  void SetUp() override {
    // Without certificates the upload tests are skipped, not failed.
    if (!certificates.ok()) GTEST_SKIP() << certificates.failure();
    ASSERT_TRUE(TrustAndStart(certificates, server));
    Platform::WebRequestSystem::Install(engine);
  }
  // The default request settings are reached through a static call and outlive the fixture, so
  // they are reset for the next test.
  void TearDown() override { Platform::WebRequest::DefaultSettings() = {}; }

  LocalAnalyticsService& StartUploading() {
    LocalAnalyticsService::Options options;
    options.endpoint = server.Url("/collect");
    options.upload.batchWindowSeconds = 1;
    options.upload.firstRetrySeconds = 5;
    // The engine's manual clock: frames move the batch window and the waits after failures.
    options.clock = [] { return Platform::Time::unscaledTime(); };
    return Start(options);
  }
  template <class Done>
  bool RunUntil(Done done) {
    return RunFramesUntil(host, done);
  }
  // The event ids of one posted body.
  static std::vector<std::string> Ids(const std::string& body) {
    const nlohmann::json batch = nlohmann::json::parse(body);
    EXPECT_EQ(batch["app_id"], "org.fruitstack.test");
    std::vector<std::string> ids;
    for (const auto& event : batch["events"]) ids.push_back(event["id"]);
    return ids;
  }

  // Must stay declared before the server, whose initialiser uses it: members are built in the
  // order of declaration.
  TestCertificates certificates;
  LocalHttpsServer server{certificates.trusted()};
};

TEST_F(AnalyticsUpload, ABatchRefusedWithA500IsSentAgainAndNeverAfterItWasAccepted) {
  LocalHttpsServer::Response refused;
  refused.status = 500;
  server.ServeInTurn("/collect", {refused, LocalHttpsServer::Response{}});
  LocalAnalyticsService& analytics = StartUploading();
  Consent();
  Analytics::LogEvent("level_end", {{"level", "3"}});

  ASSERT_TRUE(RunUntil([&] { return analytics.uploader()->acceptedBatches() == 1; }));
  const auto bodies = server.Bodies("/collect");
  ASSERT_EQ(bodies.size(), 2u);
  // The retry carries the same bytes as the refused batch, so the ids stay the same as well.
  EXPECT_EQ(bodies[0], bodies[1]);
  EXPECT_EQ(Ids(bodies[0]).size(), 3u);

  // A minute on, nothing went again.
  host.RunSeconds(60);
  // The refused request and the accepted one. Sixty seconds is far beyond both the 1 second window
  // and the 5 second retry wait.
  EXPECT_EQ(server.Requests("/collect"), 2);

  // A new event goes alone.
  Analytics::LogEvent("level_end", {{"level", "4"}});
  ASSERT_TRUE(RunUntil([&] { return analytics.uploader()->acceptedBatches() == 2; }));
  const auto later = server.Bodies("/collect");
  ASSERT_EQ(later.size(), 3u);
  const auto ids = Ids(later[2]);
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0], Lines().back()["id"]);
}

TEST_F(AnalyticsUpload, WhatTheServerNeverAcceptedGoesOnTheNextRun) {
  LocalHttpsServer::Response refused;
  refused.status = 500;
  server.Serve("/collect", refused);
  {
    LocalAnalyticsService::Options options;
    options.dataFolder = dataFolder.path();
    options.appId = "org.fruitstack.test";
    options.endpoint = server.Url("/collect");
    LocalAnalyticsService first(options);
    Consent();
    Analytics::LogEvent("kept", {});
    ASSERT_TRUE(RunFramesUntil(host, [&] {
      // This service is not one of the engine's subsystems, so the frames do not step it; the
      // condition does so each time it is tested.
      first.LateStep();
      // The server may count the request before the client has handled the answer, so wait until
      // sending is over too before the service is destroyed.
      return server.Requests("/collect") == 1 && !first.uploader()->sending();
    }));
  }
  server.Serve("/collect", LocalHttpsServer::Response{});
  // Same data folder and no new Consent call, yet the refused batch goes out with its old ids.
  LocalAnalyticsService& second = StartUploading();
  ASSERT_TRUE(RunUntil([&] { return second.uploader()->acceptedBatches() == 1; }));
  const auto bodies = server.Bodies("/collect");
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(Ids(bodies[1]), Ids(bodies[0]));
  EXPECT_NE(bodies[1].find(R"("name":"kept")"), std::string::npos);
}
