/*
 * Drives the engine from an SDL window. Open has to succeed before Run, which otherwise returns at
 * once; Run then polls events, steps the engine, draws, and sleeps off the rest of the frame's
 * time. Layout fits the game area into the drawable and keeps it in the Window, where both pointer
 * mapping and drawing read it, so a tap lands on what is drawn under it. It has to run again
 * whenever the drawable changes size.
 */
#include "Platform/Host/DesktopHost.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/Core/Application.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Input.h"
#include "Platform/Core/Log.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/Camera.h"
#include "Platform/UI/CanvasDrawer.h"

namespace Platform {
namespace {
// Bars around the game area when the window is not the game's shape.
constexpr Color kBarColor = Color::Hex(0x101114);
// Behind the canvas when no camera says otherwise.
constexpr Color kDefaultBackground = Color::Hex(0x2b2d42);
}  // namespace

struct DesktopHost::Window {
  SDL_Window* window = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  bool minimised = false;
  // Width over height of the game, fixed when the window opens.
  double aspect = 9.0 / 19.5;
  // The game area in drawable pixels.
  Rect area;
  // The order matters: the SDL renderer belongs to the window, so it goes first, and the
  // subsystems both rely on are shut down last.
  ~Window() {
    renderer.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

DesktopHost::DesktopHost(Engine& engine) : engine_(engine) {}

// Defined here because the header only declares Window, and unique_ptr needs the complete type to
// delete it.
DesktopHost::~DesktopHost() = default;

bool DesktopHost::Open(const Options& options) {
  // A double negative: "0" leaves high-DPI drawing enabled. The hint is set before the video
  // subsystem starts.
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  // A click on the unfocused window is a tap, as on a phone.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
    return false;
  }
  // Made only once SDL has started, since its destructor shuts the subsystems down again. The
  // failure paths below therefore undo everything by resetting window_, which also leaves Run with
  // nothing to do.
  window_ = std::make_unique<Window>();
  int width = options.width;
  int height = options.height;
  if (width <= 0 || height <= 0) {
    // A phone-shaped window (9:19.5) that fits the display with room for the title bar.
    SDL_Rect usable{0, 0, 1280, 800};
    // If the query fails, the 1280 x 800 set above stands: 90% of 800 gives a height of 720, and
    // 720 * 9 / 19.5 a width of 332.
    SDL_GetDisplayUsableBounds(0, &usable);
    height = std::clamp(static_cast<int>(usable.h * 0.9), 480, 1040);
    width = static_cast<int>(height * 9 / 19.5);
  }
  window_->aspect = static_cast<double>(width) / height;
  window_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_->window) {
    Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
    window_.reset();
    return false;
  }
  SDL_Renderer* native = SDL_CreateRenderer(window_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Without an accelerated renderer SDL draws in software; vsync is not requested then, and the
  // delay in Run does the pacing.
  if (!native) native = SDL_CreateRenderer(window_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!native) {
    Log::Error(std::string("Cannot draw into the window: ") + SDL_GetError());
    window_.reset();
    return false;
  }
  window_->renderer = std::make_unique<SdlRenderer>(native, true);
  screenshotPath_ = options.screenshotPath;
  Layout();
  return true;
}

// Keeps the full height when the drawable is wider than the game, else the full width. A 1000 x
// 800 drawable with aspect 0.5 gives a 400 x 800 area at x = 300. The offset is floored to whole
// pixels, so an odd leftover pixel goes to the right or bottom bar.
Rect DesktopHost::LetterboxArea(int drawableWidth, int drawableHeight, double aspect) {
  const double dw = drawableWidth;
  const double dh = drawableHeight;
  if (dw <= 0 || dh <= 0 || aspect <= 0)
    return Rect(0, 0, static_cast<float>(std::max(drawableWidth, 0)), static_cast<float>(std::max(drawableHeight, 0)));
  double gw = dw;
  double gh = dh;
  if (dw / dh > aspect) {
    gw = std::max(1.0, std::round(dh * aspect));
  } else {
    gh = std::max(1.0, std::round(dw / aspect));
  }
  return Rect(static_cast<float>(std::floor((dw - gw) / 2)), static_cast<float>(std::floor((dh - gh) / 2)),
              static_cast<float>(gw), static_cast<float>(gh));
}

// Scales points to pixels, then moves the origin to the area's bottom left. In a 400 x 800 window
// drawn at 800 x 1600 with no bars, (100, 200) becomes pixel (200, 400) and then (200, 1200).
// Nothing is clamped: a point on a bar gives a coordinate below 0 or beyond the area.
Vector2 DesktopHost::WindowToScreen(Vector2 windowPoint, Vector2 windowSize, Vector2 drawableSize, const Rect& area) {
  const float px = windowPoint.x * drawableSize.x / std::max(windowSize.x, 1.0f);
  const float py = windowPoint.y * drawableSize.y / std::max(windowSize.y, 1.0f);
  return {px - area.x, area.height - (py - area.y)};
}

void DesktopHost::Layout() {
  const int dw = window_->renderer->outputWidth();
  const int dh = window_->renderer->outputHeight();
  // A drawable without a size keeps the previous area and screen size.
  if (dw <= 0 || dh <= 0) return;
  window_->area = LetterboxArea(dw, dh, window_->aspect);
  // The game is told the size of its own area without the bars, which matches the coordinates
  // ToScreen produces.
  Application::SetScreenSize(static_cast<int>(window_->area.width), static_cast<int>(window_->area.height));
}

Vector2 DesktopHost::ToScreen(float windowX, float windowY) const {
  int ww = 1;
  int wh = 1;
  SDL_GetWindowSize(window_->window, &ww, &wh);
  return WindowToScreen(
      {windowX, windowY}, {static_cast<float>(ww), static_cast<float>(wh)},
      {static_cast<float>(window_->renderer->outputWidth()), static_cast<float>(window_->renderer->outputHeight())},
      window_->area);
}

void DesktopHost::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        Application::Quit();
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine_.SetFocus(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            engine_.SetFocus(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            window_->minimised = true;
            engine_.SetFocus(false);
            engine_.SetBackground(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            // These events also come for a window that was never minimised, so the flag limits
            // leaving the background to a window that entered it here. Focus is not restored here;
            // it follows from FOCUS_GAINED.
            if (window_->minimised) {
              window_->minimised = false;
              engine_.SetBackground(false);
            }
            Layout();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            Layout();
            break;
          default:
            break;
        }
        break;
      // The mouse is the finger; touches synthesised into mouse events come as touches already.
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        Input::QueuePointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                            ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::QueuePointer(PointerEvent::Type::Move,
                            ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
      case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
        int mx = 0;
        int my = 0;
        // The position comes from the current mouse state, in window points like the other mouse
        // coordinates.
        SDL_GetMouseState(&mx, &my);
        Input::QueueScroll(ToScreen(static_cast<float>(mx), static_cast<float>(my)),
                           {event.wheel.preciseX, event.wheel.preciseY});
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        // One finger plays; the first one down is it.
        int ww = 1;
        int wh = 1;
        SDL_GetWindowSize(window_->window, &ww, &wh);
        // SDL gives finger positions as fractions of the window from 0 to 1, so they are scaled to
        // points before ToScreen.
        const Vector2 at = ToScreen(event.tfinger.x * static_cast<float>(ww), event.tfinger.y * static_cast<float>(wh));
        const PointerEvent::Type type = event.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                                        : event.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                                     : PointerEvent::Type::Move;
        Input::QueuePointer(type, at);
        break;
      }
      case SDL_KEYDOWN:
        // Holding the key down queues a single Escape, because repeats are dropped.
        if (!event.key.repeat &&
            (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
          Input::QueueKey(KeyCode::Escape);
        break;
      default:
        break;
    }
  }
}

void DesktopHost::DrawFrame(bool capture) {
  SdlRenderer& renderer = *window_->renderer;
  renderer.Clear(kBarColor);
  renderer.SetViewport(window_->area);
  const Camera* camera = Camera::main();
  const Rect& area = window_->area;
  renderer.FillRect(Rect(0, 0, area.width, area.height), camera ? camera->backgroundColor : kDefaultBackground);
  CanvasDrawer::DrawAll(renderer);
  // Pixels are read before Present, after which the back buffer's contents are no longer
  // guaranteed.
  if (capture) {
    std::vector<uint8_t> pixels;
    int w = 0;
    int h = 0;
    if (renderer.ReadPixels(pixels, w, h)) {
      // The surface borrows the memory of `pixels` rather than copying it, so the vector has to
      // outlive it. A row is w * 4 bytes, four per pixel.
      SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
      if (!image || IMG_SavePNG(image, screenshotPath_.c_str()) != 0)
        Log::Error("Cannot write the window screenshot " + screenshotPath_ + ": " + IMG_GetError());
      if (image) SDL_FreeSurface(image);
    }
  }
  renderer.Present();
}

void DesktopHost::Run(int maxFrames) {
  if (!window_) return;
  int frames = 0;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (!Application::isQuitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
    ++frames;
    PollEvents();
    const Uint64 now = SDL_GetPerformanceCounter();
    // The step runs from the previous frame's reading to this one, so it includes the drawing and
    // sleeping in between.
    engine_.Frame(static_cast<double>(now - last) / frequency);
    last = now;

    // Only a run with a frame limit can capture, and only on its last frame; quitting earlier
    // leaves no picture. That frame is drawn even when minimised.
    const bool capture = !screenshotPath_.empty() && maxFrames > 0 && frames == maxFrames;
    if (!window_->minimised || capture) DrawFrame(capture);

    // Vsync usually paces us; this keeps to the target when it does not (or when minimised).
    const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
    const double budget = 1.0 / fps;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
    // At 60 fps the budget is 16.67 ms; after 10 ms of work this asks for 6 ms, the fraction being
    // cut off.
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  }
  // Closing the window is the app leaving the foreground for good.
  engine_.SetFocus(false);
  engine_.SetBackground(true);
}

}  // namespace Platform
