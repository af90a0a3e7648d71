/*
 * Checks which Java calls a vibration makes, using a recording bridge in place of a phone.
 * Vibration::Init fetches the handles once, and VibrateAndroid then uses them, in a form chosen by
 * the API level read from the system's description. Handles and the initialized mark are static,
 * so a test that changes phones has to reset them before calling Init again. Clearing the recorded
 * calls after Init leaves only those of the vibration itself.
 */
#include <memory>

#include "Platform/Android/JavaBridge.h"
#include "Platform/Android/RecordingJavaBridge.h"
#include "Scripts/Game/Battle/BattleMgr.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Vibration/Vibration.h"
#include "TestSupport.h"

namespace {

using Platform::RecordingJavaBridge;

// The bridge is shared: the code under test reaches it as the current one, while the test keeps
// its own pointer to read the recorded calls.
std::shared_ptr<RecordingJavaBridge> InstallPhone(const std::string& description) {
  auto phone = std::make_shared<RecordingJavaBridge>(description);
  Platform::JavaBridge::SetCurrent(phone);
  return phone;
}

TEST(Vibration, OffThePhoneInitOnlyMarksItselfAndVibratingDoesNothing) {
  Vibration::Init();
  EXPECT_TRUE(Vibration::initialized);
  EXPECT_FALSE(Vibration::vibrator);
  EXPECT_EQ(Vibration::AndroidVersion(), 0);
  Vibration::VibrateAndroid(500);  // nothing to reach, nothing breaks
}

TEST(Vibration, OnAPhoneInitPreparesTheHandlesOnce) {
  auto phone = InstallPhone("Android OS 13 / API-33 (TQ3A.230805.001)");
  Vibration::Init();
  // The order matters as well as the number: the activity comes from the host class, and the
  // vibrator service and the context are asked for after it.
  ASSERT_EQ(phone->calls().size(), 5u);
  EXPECT_EQ(phone->calls()[0].name, Vibration::kPlayerHostClass);
  EXPECT_EQ(phone->calls()[1].name, "currentActivity");
  EXPECT_EQ(phone->calls()[2].name, "getSystemService");
  EXPECT_EQ(std::get<std::string>(phone->calls()[2].args.at(0)), "vibrator");
  EXPECT_EQ(phone->calls()[3].name, "getApplicationContext");
  EXPECT_EQ(phone->calls()[4].name, "android.os.VibrationEffect");
  phone->ClearCalls();
  Vibration::Init();
  EXPECT_TRUE(phone->calls().empty()) << "a second Init does nothing";
}

TEST(Vibration, ApiLevelDecidesBetweenAPlainLengthAndAOneShotEffect) {
  struct Case {
    const char* description;
    int level;
    bool effect;
  };
  // 25 and 26 stand on either side of the change to effects. A description whose level is not a
  // number, or is absent, gives 0 and so takes the plain form.
  const Case cases[] = {
      {"Android OS 7.1 / API-25 (N)", 25, false}, {"Android OS 8.0 / API-26 (O)", 26, true},
      {"Android OS 14 / API-34 (U)", 34, true},   {"Android OS ? / API-x", 0, false},
      {"Android OS without a level", 0, false},
  };
  for (const Case& c : cases) {
    // Without this reset Init would return at once from the second case on, leaving the handles of
    // the phone before.
    Vibration::initialized = false;
    Vibration::vibrationEffect = {};
    auto phone = InstallPhone(c.description);
    EXPECT_EQ(Vibration::AndroidVersion(), c.level) << c.description;
    Vibration::Init();
    phone->ClearCalls();
    Vibration::VibrateAndroid(500);
    const auto& calls = phone->calls();
    ASSERT_FALSE(calls.empty()) << c.description;
    const auto& vibrate = calls.back();
    EXPECT_EQ(vibrate.kind, "CallVoidMethod");
    EXPECT_EQ(vibrate.name, "vibrate");
    EXPECT_EQ(vibrate.target, Vibration::vibrator);
    if (c.effect) {
      // Exactly two calls: the effect is built first, and its result is then what vibrate
      // receives.
      ASSERT_EQ(calls.size(), 2u);
      EXPECT_EQ(calls[0].name, "createOneShot");
      // std::get also checks the type held: the length must travel as a 64-bit Java long and the
      // amplitude as a 32-bit int.
      EXPECT_EQ(std::get<int64_t>(calls[0].args.at(0)), 500);
      EXPECT_EQ(std::get<int32_t>(calls[0].args.at(1)), 1) << "amplitude 1";
      EXPECT_EQ(std::get<Platform::JavaObject>(vibrate.args.at(0)), calls[0].result);
    } else {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(std::get<int64_t>(vibrate.args.at(0)), 500);
    }
  }
}

// Init runs first, so the silence is due to isShake and not to missing handles. Turning the switch
// on again and seeing calls proves that the same request does reach the bridge.
TEST(Vibration, TheSwitchOffMakesNoBridgeCall) {
  auto phone = InstallPhone("Android OS 13 / API-33");
  Vibration::Init();
  phone->ClearCalls();
  GameDataMgr::Instance()->generalData.isShake = false;
  BattleMgr::Instance()->StartVibrate(500);
  EXPECT_TRUE(phone->calls().empty());
  GameDataMgr::Instance()->generalData.isShake = true;
  BattleMgr::Instance()->StartVibrate(500);
  EXPECT_FALSE(phone->calls().empty());
}

}  // namespace
