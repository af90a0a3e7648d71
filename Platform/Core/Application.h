#pragma once
#include <string>
#include <string_view>

namespace Platform {

// What the app knows of itself and its device: frame rate, screen, focus and background,
// quitting, the data folder and the app identifier.
class Application {
 public:
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Screen size in pixels (the window's drawable area on desktop, --size headless).
  static int screenWidth();
  static int screenHeight();
  static void SetScreenSize(int width, int height);

  static bool isFocused();
  static bool isInBackground();

  static void Quit();
  static bool isQuitRequested();

  // The folder that holds the player's data (preferences, logs, crash reports, the old save).
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);

  // The folder of raw files shipped with the program (the bundles): "<exe dir>/StreamingAssets"
  // unless set.
  static const std::string& streamingAssetsPath();
  static void SetStreamingAssetsPath(std::string path);

  // The app identifier ("org.fruitstack.game").
  static const std::string& identifier();
  static void SetIdentifier(std::string identifier);
  // A package-style identifier: dot-separated names of letters, digits and '_', each starting
  // with a letter. Paths are built from it, so nothing else is accepted.
  static bool IsValidIdentifier(std::string_view identifier);

  // True on a phone; the desktop and headless builds say false.
  static bool isMobilePlatform();

  // Host side.
  static void SetFocusedState(bool focused);
  static void SetBackgroundState(bool inBackground);
  static void Reset();
};

}  // namespace Platform
