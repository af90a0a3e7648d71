/*
 * Drives the phone's vibrator through Java handles kept in static fields. Init must fill them
 * before VibrateAndroid can have an effect; AndroidVersion decides, in both, between effect
 * objects and plain durations.
 */
#include "Scripts/Game/Vibration/Vibration.h"

#include <charconv>
#include <string>

#include "Platform/Android/JavaBridge.h"

void Vibration::Init() {
  if (initialized) return;
  Platform::JavaBridge& bridge = Platform::JavaBridge::Current();
  if (!bridge.IsPhonePlatform()) {
    initialized = true;
    return;
  }
  playerHostClass = bridge.FindClass(kPlayerHostClass);
  currentActivity = bridge.GetStaticObjectField(playerHostClass, "currentActivity");
  vibrator = bridge.CallObjectMethod(currentActivity, "getSystemService", {std::string("vibrator")});
  context = bridge.CallObjectMethod(currentActivity, "getApplicationContext", {});
  // The effect class exists only from API level 26, so it is not looked up on older phones.
  if (AndroidVersion() >= 26) vibrationEffect = bridge.FindClass("android.os.VibrationEffect");
  initialized = true;
}

int Vibration::AndroidVersion() {
  Platform::JavaBridge& bridge = Platform::JavaBridge::Current();
  if (!bridge.IsPhonePlatform()) return 0;
  const std::string description = bridge.OperatingSystemDescription();
  const auto at = description.find("API-");
  // "API-" takes four characters and the level two: a text ending in "API-33" just fits, one
  // ending in "API-9" gives 0.
  if (at == std::string::npos || at + 6 > description.size()) return 0;
  int level = 0;
  const char* first = description.data() + at + 4;
  // Both characters must be digits: "API-33 " gives 33, while "API-9 " stops at the space, short
  // of first + 2, and gives 0.
  const auto [end, error] = std::from_chars(first, first + 2, level);
  // An unreadable level counts as no level rather than stopping the caller.
  return error == std::errc() && end == first + 2 ? level : 0;
}

void Vibration::VibrateAndroid(int64_t milliseconds) {
  Platform::JavaBridge& bridge = Platform::JavaBridge::Current();
  if (!bridge.IsPhonePlatform()) return;
  // Without the handles from Init there is nobody to ask.
  if (!vibrator) return;
  if (AndroidVersion() >= 26 && vibrationEffect) {
    // Amplitude 1: the weakest step of the 1..255 scale, a light tap.
    const Platform::JavaObject effect =
        bridge.CallStaticObjectMethod(vibrationEffect, "createOneShot", {milliseconds, int32_t{1}});
    bridge.CallVoidMethod(vibrator, "vibrate", {effect});
  } else {
    // Older phones take the bare duration, with no choice of strength.
    bridge.CallVoidMethod(vibrator, "vibrate", {milliseconds});
  }
}
