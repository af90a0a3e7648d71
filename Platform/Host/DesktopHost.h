#pragma once
#include <memory>
#include <string>

#include "Platform/Core/Vector2.h"
#include "Platform/Render/Rect.h"

namespace Platform {

class Engine;

// Runs the engine in a resizable portrait window: platform events in, the UI drawn every frame,
// frames paced to the target frame rate. Losing focus or minimising is the app going to the
// background. The game keeps the window's first shape: a resized window shows it centred,
// with dark bars, at the drawable (high-DPI) pixel size. The mouse is the finger; Escape is
// the phone's back key.
class DesktopHost {
 public:
  struct Options {
    // Window size in screen points; 0 picks a 9:19.5 window that fits the display.
    int width = 0;
    int height = 0;
    std::string title = "Fruit Stack";
    // When set and Run stops after its frame count: the last frame is saved here as a PNG.
    std::string screenshotPath;
  };

  explicit DesktopHost(Engine& engine);
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;
  ~DesktopHost();

  // Opens the window; false (and an error logged) when there is no display.
  bool Open(const Options& options);
  // Runs frames until the window is closed or the app quits (or `maxFrames` ran, when > 0).
  void Run(int maxFrames = 0);

  // The game area of a drawable of that size for a game `aspect` (width / height) wide: as
  // large as fits, centred; pixels from the top left.
  static Rect LetterboxArea(int drawableWidth, int drawableHeight, double aspect);
  // A window point (points from the top left) -> screen pixels of the game area, origin bottom
  // left, for a window of `windowSize` points drawn at `drawableSize` pixels.
  static Vector2 WindowToScreen(Vector2 windowPoint, Vector2 windowSize, Vector2 drawableSize, const Rect& area);

 private:
  struct Window;
  void PollEvents();
  // Works out the game area inside the drawable and the screen size from it.
  void Layout();
  Vector2 ToScreen(float windowX, float windowY) const;
  void DrawFrame(bool capture);

  Engine& engine_;
  std::unique_ptr<Window> window_;
  std::string screenshotPath_;
};

}  // namespace Platform
