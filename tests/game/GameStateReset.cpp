// The game's static helpers, put back after each test (see ManagerReset.h).
#include "ManagerReset.h"
#include "Scripts/Game/Vibration/Vibration.h"

namespace {

void ForgetVibration() {
  Vibration::playerHostClass = {};
  Vibration::currentActivity = {};
  Vibration::vibrator = {};
  Vibration::context = {};
  Vibration::vibrationEffect = {};
  Vibration::initialized = false;
}

const ManagerReset::Step forgetVibration{&ForgetVibration};

}  // namespace
