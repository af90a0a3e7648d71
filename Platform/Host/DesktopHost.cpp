#include "Platform/Host/DesktopHost.h"

#include <SDL.h>

#include <algorithm>

#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"
#include "Platform/Host/Engine.h"

namespace Platform {

struct DesktopHost::Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool minimised = false;
  ~Window() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

DesktopHost::DesktopHost(Engine& engine) : engine_(engine) {}

DesktopHost::~DesktopHost() = default;

bool DesktopHost::Open(const Options& options) {
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
    return false;
  }
  window_ = std::make_unique<Window>();
  int width = options.width;
  int height = options.height;
  if (width <= 0 || height <= 0) {
    // A phone-shaped window (9:19.5) that fits the display with room for the title bar.
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    height = std::clamp(static_cast<int>(usable.h * 0.9), 480, 1040);
    width = static_cast<int>(height * 9 / 19.5);
  }
  window_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_->window) {
    Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
    window_.reset();
    return false;
  }
  window_->renderer = SDL_CreateRenderer(window_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!window_->renderer) window_->renderer = SDL_CreateRenderer(window_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!window_->renderer) {
    Log::Error(std::string("Cannot draw into the window: ") + SDL_GetError());
    window_.reset();
    return false;
  }
  int drawableW = width;
  int drawableH = height;
  SDL_GetRendererOutputSize(window_->renderer, &drawableW, &drawableH);
  Application::SetScreenSize(drawableW, drawableH);
  return true;
}

void DesktopHost::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT: Application::Quit(); break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: engine_.SetFocus(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: engine_.SetFocus(false); break;
          case SDL_WINDOWEVENT_MINIMIZED:
            window_->minimised = true;
            engine_.SetFocus(false);
            engine_.SetBackground(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            if (window_->minimised) {
              window_->minimised = false;
              engine_.SetBackground(false);
            }
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int w = 0;
            int h = 0;
            SDL_GetRendererOutputSize(window_->renderer, &w, &h);
            Application::SetScreenSize(w, h);
            break;
          }
          default: break;
        }
        break;
      default: break;
    }
  }
}

void DesktopHost::Run(int maxFrames) {
  if (!window_) return;
  int frames = 0;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (!Application::isQuitRequested() && (maxFrames <= 0 || frames++ < maxFrames)) {
    PollEvents();
    const Uint64 now = SDL_GetPerformanceCounter();
    engine_.Frame(static_cast<double>(now - last) / frequency);
    last = now;

    SDL_SetRenderDrawColor(window_->renderer, 255, 236, 200, 255);
    SDL_RenderClear(window_->renderer);
    SDL_RenderPresent(window_->renderer);

    // Vsync usually paces us; this keeps to the target when it does not (or when minimised).
    const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
    const double budget = 1.0 / fps;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  }
  // Closing the window is the app leaving the foreground for good.
  engine_.SetFocus(false);
  engine_.SetBackground(true);
}

}  // namespace Platform
