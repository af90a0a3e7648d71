/*
 * Turns the program's argument words into a filled CommandLine, or into one error message that
 * says what is wrong. Parse reads the words left to right, stops at the first bad one, and only
 * after the last word checks which options may stand together. Options is the table Usage prints
 * from, while Parse matches the names in its own chain of comparisons, so a new option has to be
 * added in both places.
 */
#include "CommandLine.h"

#include "Platform/Core/BuildInfo.h"

#include <charconv>
#include <string_view>

namespace {

// More games than this is surely a typo.
constexpr int kMaxBotGames = 1000000;

// Splits at the first 'x' and needs a whole number from 1 to 16384 on each side. "1080x2340" gives
// 1080 and 2340; "1080x", "0x5" and "10x20x30" are refused, the last because "20x30" is not used
// up by the number. A refused text may already have changed `width`, so the outputs count only
// when this returns true.
bool ParseSize(std::string_view text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  auto number = [](std::string_view part, int& value) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops quietly at the first character it can't use, so the end pointer must be
    // compared too, or "1080px" would pass as 1080.
    return error == std::errc() && end == part.data() + part.size() && value > 0 && value <= 16384;
  };
  return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<CommandLine::Option>& CommandLine::Options() {
  static const std::vector<Option> options = {
      {"--headless", "", "run without a window: with --script or --bot"},
      {"--script", "FILE", "with --headless: drive the game by the commands in FILE (see the README)"},
      {"--bot", "N", "with --headless: a bot plays N classic games to a loss, one JSON line a game"},
      {"--data-dir", "DIR", "the player's data folder (default $XDG_DATA_HOME/fruitstack); a bot's is temporary"},
      {"--seed", "N", "seed of the game's random numbers: the same seed and script repeat exactly"},
      {"--size", "WxH", "screen size in pixels (headless default 1080x2340)"},
      {"--log", "FILE", "also append the engine log to FILE (headless: stdout keeps only dump lines)"},
      {"--set", "KEY=VALUE", "override a build setting (may be repeated)"},
      {"--quit-after-frames", "N", "in a window: quit after N frames"},
      {"--screenshot", "FILE", "in a window, with --quit-after-frames: save the last frame to a PNG"},
      {"--help", "", "print this help and exit"},
      {"--version", "", "print the name, version and commit and exit"},
  };
  return options;
}

std::string CommandLine::Usage() {
  std::string text =
      "usage: fruitstack [--headless --script FILE | --headless --bot N] [--data-dir DIR] [--seed N]\n"
      "                  [--size WxH] [--log FILE] [--set KEY=VALUE]... [--quit-after-frames N [--screenshot FILE]]\n"
      "       fruitstack --help | --version\n"
      "Fruit Stack: drop fruits into the box; two equal fruits that touch merge into the next size.\n"
      "\n";
  for (const Option& option : Options()) {
    std::string left = std::string("  ") + option.name;
    if (*option.argument != '\0') left += std::string(" ") + option.argument;
    // Meanings start at column 26: "  --seed N" is 10 characters and gets 16 spaces. A left side
    // of 26 or more keeps its full length and gets two spaces instead.
    if (left.size() < 26)
      left.resize(26, ' ');
    else
      left += "  ";
    text += left + option.meaning + "\n";
  }
  text += "\nExit codes: 0 done, 1 the game could not start or a bot game failed, 2 a bad option or script.\n";
  return text;
}

std::string CommandLine::VersionText() { return "fruitstack " + Platform::BuildInfo::Describe() + "\n"; }

bool CommandLine::Parse(int argc, char** argv, CommandLine& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next word as the option's value and moves `i` past it, so the loop doesn't read it
    // again as an option. Whatever stands there is taken, even another option: "--seed --bot"
    // fails because "--bot" is not a number.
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
    } else if (arg == "--version") {
      out.version = true;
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
      // The type is unsigned, so "-1" is refused here, as are "12a", an empty value and a number
      // too big for the type.
      if (err != std::errc() || end != text.data() + text.size()) {
        error = "--seed needs a whole number, not '" + text + "'";
        return false;
      }
      out.seed = seed;
    } else if (arg == "--bot") {
      if (!value(text)) return false;
      const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), out.botGames);
      // The result is written straight into `out`, so after a failure `out` may hold a value
      // outside the range and must not be used.
      if (err != std::errc() || end != text.data() + text.size() || out.botGames < 1 || out.botGames > kMaxBotGames) {
        error = "--bot needs a number of games from 1 to " + std::to_string(kMaxBotGames) + ", not '" + text + "'";
        return false;
      }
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
      // Splits at the first '=', so "A=B=C" is key "A" with value "B=C". "A=" is allowed and gives
      // an empty value; "=B" has no key and is refused. Repeated keys are kept in the order given.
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
  // Help and version skip the checks on combinations, so "--headless --help" is accepted. A bad
  // word anywhere on the line has already failed by now.
  if (out.help || out.version) return true;
  if (out.botGames > 0 && !out.scriptPath.empty()) {
    error = "--bot and --script cannot be used together";
    return false;
  }
  if (out.botGames > 0 && !out.headless) {
    error = "--bot needs --headless";
    return false;
  }
  if (out.headless && out.scriptPath.empty() && out.botGames == 0) {
    error = "--headless needs --script FILE or --bot N";
    return false;
  }
  return true;
}
