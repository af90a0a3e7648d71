#include "CommandLine.h"

#include <charconv>
#include <string_view>

namespace {

bool ParseSize(std::string_view text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  auto number = [](std::string_view part, int& value) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && end == part.data() + part.size() && value > 0 && value <= 16384;
  };
  return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

}  // namespace

const char* CommandLine::Usage() {
  return "usage: fruitstack [--headless --script FILE] [--data-dir DIR] [--seed N] [--size WxH]\n"
         "                  [--log FILE] [--set KEY=VALUE]... [--quit-after-frames N [--screenshot FILE]]\n";
}

bool CommandLine::Parse(int argc, char** argv, CommandLine& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      into = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      out.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      out.help = true;
    } else if (arg == "--script") {
      if (!value(out.scriptPath)) return false;
    } else if (arg == "--screenshot") {
      if (!value(out.screenshotPath)) return false;
    } else if (arg == "--data-dir") {
      if (!value(out.dataDir)) return false;
    } else if (arg == "--log") {
      if (!value(out.logPath)) return false;
    } else if (arg == "--seed") {
      if (!value(text)) return false;
      unsigned long long seed = 0;
      const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), seed);
      if (err != std::errc() || end != text.data() + text.size()) {
        error = "--seed needs a whole number, not '" + text + "'";
        return false;
      }
      out.seed = seed;
    } else if (arg == "--quit-after-frames") {
      if (!value(text)) return false;
      const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), out.quitAfterFrames);
      if (err != std::errc() || end != text.data() + text.size() || out.quitAfterFrames < 0) {
        error = "--quit-after-frames needs a whole number, not '" + text + "'";
        return false;
      }
    } else if (arg == "--size") {
      if (!value(text)) return false;
      if (!ParseSize(text, out.width, out.height)) {
        error = "--size needs WIDTHxHEIGHT in pixels, not '" + text + "'";
        return false;
      }
    } else if (arg == "--set") {
      if (!value(text)) return false;
      const auto eq = text.find('=');
      if (eq == std::string::npos || eq == 0) {
        error = "--set needs KEY=VALUE, not '" + text + "'";
        return false;
      }
      out.settings.emplace_back(text.substr(0, eq), text.substr(eq + 1));
    } else {
      error = "unknown option '" + std::string(arg) + "'";
      return false;
    }
  }
  if (out.headless && out.scriptPath.empty() && !out.help) {
    error = "--headless needs --script FILE";
    return false;
  }
  return true;
}
