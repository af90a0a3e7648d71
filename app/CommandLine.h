#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The program's options:
//   fruitstack [--headless --script FILE | --headless --bot N] [--data-dir DIR] [--seed N] [--size WxH] [--log FILE]
//              [--set KEY=VALUE]... [--quit-after-frames N [--screenshot FILE]] | --help | --version
struct CommandLine {
  bool headless = false;
  std::string scriptPath;
  // Headless: classic games the bot plays to a loss (0: no bot).
  int botGames = 0;
  std::string dataDir;
  std::optional<unsigned long long> seed;
  // Screen size in pixels; 0 means the host's default.
  int width = 0;
  int height = 0;
  std::string logPath;
  std::vector<std::pair<std::string, std::string>> settings;
  // In a window: quit after this many frames (0 runs until closed); for smoke tests.
  int quitAfterFrames = 0;
  // In a window, with quitAfterFrames: the last frame is saved here as a PNG.
  std::string screenshotPath;
  bool help = false;
  bool version = false;

  // One option as --help, the README and the man page list it.
  struct Option {
    const char* name;      // "--seed"
    const char* argument;  // "N", or "" for a switch
    const char* meaning;
  };
  static const std::vector<Option>& Options();

  // Fills `out`; on a bad option returns false with `error` saying why.
  static bool Parse(int argc, char** argv, CommandLine& out, std::string& error);
  // The usage line and the options, one a line: what --help prints.
  static std::string Usage();
  // Name, version and commit: what --version prints.
  static std::string VersionText();
};
