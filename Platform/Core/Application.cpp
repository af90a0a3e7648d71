/*
 * Holds the app's settings and status flags in one process-wide state that the static methods read
 * and write. Quit and the focus and background setters only record a value; acting on it is left
 * to callers that poll the getters. The string getters return references into that state, so a
 * later setter call or Reset changes what a kept reference shows.
 */
#include "Platform/Core/Application.h"

#include <filesystem>
#include <system_error>

namespace Platform {
namespace {
struct AppState {
  int targetFrameRate = -1;
  int width = 1080;
  int height = 2340;
  bool focused = true;
  bool background = false;
  bool quit = false;
  std::string dataPath = ".";
  // Empty until asked for or set; then the default is worked out once.
  std::string streamingAssetsPath;
  std::string identifier = "org.fruitstack.game";
};
AppState state;
}  // namespace

int Application::targetFrameRate() { return state.targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { state.targetFrameRate = fps; }
int Application::screenWidth() { return state.width; }
int Application::screenHeight() { return state.height; }
void Application::SetScreenSize(int width, int height) {
  state.width = width;
  state.height = height;
}
bool Application::isFocused() { return state.focused; }
bool Application::isInBackground() { return state.background; }
void Application::Quit() { state.quit = true; }
bool Application::isQuitRequested() { return state.quit; }
const std::string& Application::persistentDataPath() { return state.dataPath; }
void Application::SetPersistentDataPath(std::string path) { state.dataPath = std::move(path); }
const std::string& Application::streamingAssetsPath() {
  // Empty doubles as "not worked out yet", so setting an empty path or calling Reset brings the
  // default back on the next call.
  if (state.streamingAssetsPath.empty()) {
    std::error_code error;
    // The link names the running executable, so the folder does not depend on the working
    // directory: /opt/game/app gives /opt/game/StreamingAssets. If it cannot be read, the working
    // directory is used; the error_code overloads report failure without throwing.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto folder = error ? std::filesystem::current_path(error) : exe.parent_path();
    state.streamingAssetsPath = (folder / "StreamingAssets").string();
  }
  return state.streamingAssetsPath;
}
void Application::SetStreamingAssetsPath(std::string path) { state.streamingAssetsPath = std::move(path); }
const std::string& Application::identifier() { return state.identifier; }
void Application::SetIdentifier(std::string identifier) { state.identifier = std::move(identifier); }
bool Application::IsValidIdentifier(std::string_view identifier) {
  if (identifier.empty() || identifier.size() > 255) return false;
  // True at the start and after each dot, so a dot met in this state means an empty name, as in
  // ".a" or "a..b".
  bool atNameStart = true;
  int names = 0;
  for (const char c : identifier) {
    // Plain ASCII ranges keep the answer independent of the locale and refuse accented letters.
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (c == '.') {
      if (atNameStart) return false;
      atNameStart = true;
    } else if (atNameStart) {
      if (!letter) return false;
      atNameStart = false;
      ++names;
    } else if (!letter && !digit && c != '_') {
      return false;
    }
  }
  // A trailing dot leaves atNameStart set, and "game" alone counts one name; both are refused.
  // "a.b" passes with two.
  return !atNameStart && names >= 2;
}

bool Application::isMobilePlatform() { return false; }
void Application::SetFocusedState(bool focused) { state.focused = focused; }
void Application::SetBackgroundState(bool inBackground) { state.background = inBackground; }
void Application::Reset() { state = AppState{}; }

}  // namespace Platform
