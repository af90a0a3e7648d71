#include "Scripts/Game/Analytics/FirebaseAnalyticsManager.h"

#include <map>
#include <stdexcept>
#include <thread>

#include "Platform/Analytics/Analytics.h"
#include "Platform/Analytics/CrashReporter.h"
#include "Platform/Analytics/RecordingAnalytics.h"
#include "TestSupport.h"

namespace {

using Platform::ConsentStatus;
using Platform::ConsentType;
using Platform::DependencyStatus;

// These four are compared whole with the logged lines, so each character counts, dashes included.
// Each contains "Firebase", which is what AnalyticsLines searches for; a text without it would
// drop out of the comparison.
const std::string kStarting = "开始初始化Firebase------------------------------------------";
const std::string kEntered = "开始进入Firebase------------------------------------------";
const std::string kDone = "初始化Firebase完成------------------------------------------";
const std::string kFailed = "初始化Firebase失败------------------------------------------";

class FirebaseAnalytics : public EngineTest {
 protected:
  // Starting from off gives both outcomes a meaning: a successful start must turn the flag on, and
  // a failed one must leave it off, whatever an earlier test did.
  FirebaseAnalytics() { Platform::CrashReporter::SetReportUncaughtExceptionsAsFatal(false); }
  FirebaseAnalyticsManager& manager() { return *FirebaseAnalyticsManager::Instance(); }
  // Init, then the worker's continuation joined.
  void InitAndJoin() {
    // A test that read the log or the recorder straight after Init would race with the worker, so
    // the wait belongs to every start-up check.
    manager().Init();
    Platform::Analytics::WaitForDependencyCheck();
  }
  // Keeps the logged order and drops lines without "Firebase", so other engine output cannot upset
  // the exact comparisons.
  std::vector<std::string> AnalyticsLines() const {
    std::vector<std::string> found;
    for (const std::string& line : log.lines())
      if (line.find("Firebase") != std::string::npos) found.push_back(line);
    return found;
  }
};

// A value whose text form fails.
struct Unprintable {};
// Sits in the same namespace as Unprintable, so argument-dependent lookup finds it when a template
// streams the value.
std::ostream& operator<<(std::ostream& out, const Unprintable&) {
  throw std::runtime_error("no text form");
  return out;
}

}  // namespace

TEST_F(FirebaseAnalytics, InitStartsTheSdkOnAWorkerAndSwitchesFatalReportsOn) {
  Platform::RecordingAnalytics sdk(DependencyStatus::Available);
  InitAndJoin();
  EXPECT_TRUE(manager().isInit);
  EXPECT_EQ(AnalyticsLines(), (std::vector<std::string>{kStarting, kEntered, kDone}));
  // The whole list is compared, so the dependency check must come before the instance is asked
  // for, and no further call may appear.
  EXPECT_EQ(sdk.operations(), (std::vector<std::string>{"CheckAndFixDependenciesAsync", "DefaultInstance"}));
  EXPECT_NE(sdk.continuationThread(), std::this_thread::get_id());
  EXPECT_TRUE(Platform::CrashReporter::reportUncaughtExceptionsAsFatal());
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(FirebaseAnalytics, ASecondInitDoesNothingAndLogsNothing) {
  Platform::RecordingAnalytics sdk(DependencyStatus::Available);
  InitAndJoin();
  // Both counts are taken after the first join; lines still arriving from the first start would
  // otherwise be blamed on the second.
  const size_t linesBefore = log.lines().size();
  const size_t callsBefore = sdk.calls().size();
  InitAndJoin();
  EXPECT_EQ(log.lines().size(), linesBefore);
  EXPECT_EQ(sdk.calls().size(), callsBefore);
}

TEST_F(FirebaseAnalytics, UnavailableDependenciesLogTheStatusAndLeaveTheFatalOptionOff) {
  Platform::RecordingAnalytics sdk(DependencyStatus::UnavailablePermission);
  InitAndJoin();
  // The status message shows up here and again in the error list below, while the closing failure
  // line is no error. DefaultInstance is missing from the recorded calls because the start stops
  // at the failed check.
  EXPECT_EQ(AnalyticsLines(),
            (std::vector<std::string>{kStarting, kEntered,
                                      "Could not resolve all Firebase dependencies: UnavailablePermission", kFailed}));
  EXPECT_EQ(log.errors(),
            (std::vector<std::string>{"Could not resolve all Firebase dependencies: UnavailablePermission"}));
  EXPECT_EQ(sdk.operations(), (std::vector<std::string>{"CheckAndFixDependenciesAsync"}));
  EXPECT_FALSE(Platform::CrashReporter::reportUncaughtExceptionsAsFatal());
}

TEST_F(FirebaseAnalytics, ConsentGrantsTheFourSettingsInOrderThenSwitchesCollectionOn) {
  Platform::RecordingAnalytics sdk;
  manager().SetUserConsent();
  const auto calls = sdk.calls();
  // An assertion rather than an expectation, since the lines below index both entries.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].operation, "SetConsent");
  EXPECT_EQ(calls[0].consent, (Platform::ConsentSettings{{ConsentType::AnalyticsStorage, ConsentStatus::Granted},
                                                         {ConsentType::AdStorage, ConsentStatus::Granted},
                                                         {ConsentType::AdUserData, ConsentStatus::Granted},
                                                         {ConsentType::AdPersonalization, ConsentStatus::Granted}}));
  EXPECT_EQ(calls[1].operation, "SetAnalyticsCollectionEnabled");
  EXPECT_TRUE(calls[1].enabled);
  EXPECT_TRUE(Platform::Analytics::collectionEnabled());
}

TEST_F(FirebaseAnalytics, EventParametersArriveAsTextInTheMapsOrder) {
  Platform::RecordingAnalytics sdk;
  using Value = std::variant<std::string, int, float, double, bool>;
  manager().UploadFirebase("empty", std::vector<std::pair<std::string, Value>>{});
  // The keys are deliberately unsorted: "zeta" must still come before "alpha" on arrival. The
  // explicit std::string matters because under older variant rules a bare literal could select the
  // bool alternative.
  manager().UploadFirebase("mixed", std::vector<std::pair<std::string, Value>>{{"zeta", 5},
                                                                               {"alpha", std::string("five")},
                                                                               {"half", 0.5f},
                                                                               {"third", 1.0 / 3.0},
                                                                               {"won", true},
                                                                               {"lost", false}});
  // A sorted map enumerates in key order.
  manager().UploadFirebase("sorted", std::map<std::string, int>{{"b", 2}, {"a", -1}});
  const auto calls = sdk.calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].name, "empty");
  EXPECT_TRUE(calls[0].parameters.empty());
  // Whole floats lose nothing, 1.0 / 3.0 keeps sixteen digits, and booleans are written with a
  // capital letter.
  EXPECT_EQ(calls[1].parameters, (std::vector<Platform::AnalyticsParameter>{{"zeta", "5"},
                                                                            {"alpha", "five"},
                                                                            {"half", "0.5"},
                                                                            {"third", "0.3333333333333333"},
                                                                            {"won", "True"},
                                                                            {"lost", "False"}}));
  EXPECT_EQ(calls[2].parameters, (std::vector<Platform::AnalyticsParameter>{{"a", "-1"}, {"b", "2"}}));
}

TEST_F(FirebaseAnalytics, AValueWithoutATextFormPropagatesAndLogsNoEvent) {
  Platform::RecordingAnalytics sdk;
  const std::vector<std::pair<std::string, Unprintable>> dic{{"broken", Unprintable{}}};
  // The exception leaves during the conversion to text, before anything is handed to the SDK, so
  // the recorder stays empty instead of holding half an event.
  EXPECT_THROW(manager().UploadFirebase("never", dic), std::runtime_error);
  EXPECT_TRUE(sdk.calls().empty());
}

TEST_F(FirebaseAnalytics, ProgressIsLoggedAsADoubleWidenedFromTheFloat) {
  Platform::RecordingAnalytics sdk;
  manager().FirebaseZhifu(0.1f);
  const auto calls = sdk.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, "custom_progress_event");
  ASSERT_EQ(calls[0].parameters.size(), 1u);
  EXPECT_EQ(calls[0].parameters[0].name, "percent");
  ASSERT_TRUE(calls[0].number.has_value());
  // Widening 0.1f gives about 0.10000000149, not the double 0.1, so the expected value is widened
  // the same way. The conversion is exact, which makes plain equality correct.
  EXPECT_EQ(*calls[0].number, static_cast<double>(0.1f));
}
