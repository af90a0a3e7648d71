#pragma once
#include <cstdint>

#include "Platform/Android/JavaObject.h"

// Phone vibration through the Java bridge. Off the phone, Init only marks itself done and a
// vibration does nothing.
class Vibration {
 public:
  // Prepares the handles once; later calls do nothing.
  static void Init();
  // One vibration of `milliseconds`.
  static void VibrateAndroid(int64_t milliseconds);
  // The phone's API level, read from the system description ("... API-33 ..."); 0 off a phone
  // or when the description has no readable level.
  static int AndroidVersion();

  // The app's activity host class on the phone, which exposes the running activity.
  static constexpr const char* kPlayerHostClass = "org.fruitstack.game.FruitStackActivity";

  static inline Platform::JavaObject playerHostClass;
  static inline Platform::JavaObject currentActivity;
  static inline Platform::JavaObject vibrator;
  static inline Platform::JavaObject context;
  // Only on API level 26 and above, which vibrate with effect objects.
  static inline Platform::JavaObject vibrationEffect;
  static inline bool initialized = false;
};
