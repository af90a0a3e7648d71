#include "Platform/Core/ExternalBrowser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <vector>

#include "Platform/Core/Log.h"

extern char** environ;

namespace Platform {

namespace {

constexpr const char* kDefaultProgram = "xdg-open";
// Characters of a refused address repeated in the log.
constexpr size_t kShownChars = 80;

std::string& Program() {
  static std::string program = kDefaultProgram;
  return program;
}

// Programs started and not yet reaped; reaped as later ones start, so none lingers as a zombie.
std::vector<pid_t>& Started() {
  static std::vector<pid_t> started;
  return started;
}

void ReapEnded() {
  std::vector<pid_t>& started = Started();
  std::erase_if(started, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

// The address as a log may show it: short, and without control characters.
std::string Shown(std::string_view url) {
  std::string shown;
  for (const char c : url.substr(0, kShownChars)) shown += std::iscntrl(static_cast<unsigned char>(c)) ? '?' : c;
  if (url.size() > kShownChars) shown += "...";
  return shown;
}

}  // namespace

bool ExternalBrowser::IsOpenable(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size()) return false;
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  // A host must follow the scheme.
  const char first = url[kScheme.size()];
  if (first == '/' || first == '?' || first == '#') return false;
  for (const char c : url)
    if (std::iscntrl(static_cast<unsigned char>(c)) || std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

bool ExternalBrowser::Open(const std::string& url) {
  if (!IsOpenable(url)) {
    Log::Error("Not opening '" + Shown(url) + "' in the browser: only https addresses are opened");
    return false;
  }
  ReapEnded();
  std::string program = Program();
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  // The browser gets no descriptor of ours (the store, the log, sockets) and no keyboard.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    Log::Error("Cannot open '" + Shown(url) + "' in the browser: " + program + " could not be started");
    return false;
  }
  Started().push_back(pid);
  Log::Info("Opening " + Shown(url) + " in the browser");
  return true;
}

void ExternalBrowser::SetProgram(std::string program) {
  Program() = program.empty() ? kDefaultProgram : std::move(program);
}

void ExternalBrowser::WaitForStarted() {
  for (const pid_t pid : Started()) waitpid(pid, nullptr, 0);
  Started().clear();
}

}  // namespace Platform
