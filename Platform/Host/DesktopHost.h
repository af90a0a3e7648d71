#pragma once
#include <memory>
#include <string>

namespace Platform {

class Engine;

// Runs the engine in a resizable portrait window: platform events in, frames paced to the
// target frame rate. Losing focus or minimising is the app going to the background.
class DesktopHost {
 public:
  struct Options {
    // Window size in screen points; 0 picks a 9:19.5 window that fits the display.
    int width = 0;
    int height = 0;
    std::string title = "Fruit Stack";
  };

  explicit DesktopHost(Engine& engine);
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;
  ~DesktopHost();

  // Opens the window; false (and an error logged) when there is no display.
  bool Open(const Options& options);
  // Runs frames until the window is closed or the app quits (or `maxFrames` ran, when > 0).
  void Run(int maxFrames = 0);

 private:
  struct Window;
  void PollEvents();

  Engine& engine_;
  std::unique_ptr<Window> window_;
};

}  // namespace Platform
