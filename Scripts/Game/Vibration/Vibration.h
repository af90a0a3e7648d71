#pragma once

// Phone vibration through the system bridge; on desktop it only remembers that it started.
class Vibration {
 public:
  static void Init() { initialized = true; }
  static void VibrateAndroid(long milliseconds) { (void)milliseconds; }

  static inline bool initialized = false;
};
