#include "ScriptRunner.h"

#include <charconv>
#include <csignal>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

#include "ShownButton.h"
#include "Platform/Ads/AdNetwork.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/Input.h"
#include "Platform/Host/Engine.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/Render/SoftwareRenderer.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Camera.h"
#include "Platform/UI/CanvasDrawer.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Debug/GameStateDump.h"

namespace {

// The reference field pointer commands are given in.
constexpr double kFieldWidth = 1080;
constexpr double kFieldHeight = 1920;
// Pointer coordinates beyond this are surely a typo.
constexpr double kCoordinateLimit = 100000;
// Behind the canvas in screenshots when no camera says otherwise.
constexpr Platform::Color kDefaultBackground = Platform::Color::Hex(0x2b2d42);

bool ParseNumber(const std::string& text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

std::string ParsePoint(ScriptRunner::Command& command) {
  if (command.args.size() != 2) return command.name + " takes 2 arguments (X Y in canvas units)";
  if (!ParseNumber(command.args[0], command.x) || !ParseNumber(command.args[1], command.y) ||
      std::fabs(command.x) > kCoordinateLimit || std::fabs(command.y) > kCoordinateLimit)
    return command.name + " needs X Y in canvas units, not '" + command.args[0] + " " + command.args[1] + "'";
  return {};
}

// `ads fill KIND on|off`, `ads reward`, `ads close`, `ads consent ANSWER`.
std::string CheckAds(const std::vector<std::string>& args) {
  static const char* const kUsage =
      "ads takes fill KIND on|off (KIND: banner, inter, reward, open, all), reward, close, or consent "
      "personalised|nonpersonalised|unanswered|error";
  if (args.empty()) return kUsage;
  const std::string& what = args[0];
  if ((what == "reward" || what == "close") && args.size() == 1) return {};
  if (what == "fill" && args.size() == 3) {
    const std::string& kind = args[1];
    const bool kindOk = kind == "banner" || kind == "inter" || kind == "reward" || kind == "open" || kind == "all";
    if (kindOk && (args[2] == "on" || args[2] == "off")) return {};
  }
  if (what == "consent" && args.size() == 2) {
    const std::string& answer = args[1];
    if (answer == "personalised" || answer == "nonpersonalised" || answer == "unanswered" || answer == "error") return {};
  }
  return kUsage;
}

void RunAds(const std::vector<std::string>& args) {
  namespace Ads = Platform::Ads;
  Ads::AdNetwork* network = Ads::AdNetwork::Current();
  if (!network) return;
  const std::string& what = args[0];
  if (what == "reward") {
    network->RunShownAdToEnd();
  } else if (what == "close") {
    network->CloseShownAd();
  } else if (what == "fill") {
    const Ads::AdNetwork::Fill fill = args[2] == "on" ? Ads::AdNetwork::Fill::Always : Ads::AdNetwork::Fill::Never;
    for (Ads::AdFormat format : {Ads::AdFormat::Banner, Ads::AdFormat::Interstitial, Ads::AdFormat::Rewarded, Ads::AdFormat::AppOpen})
      if (args[1] == "all" || args[1] == Ads::FormatName(format)) network->SetFill(format, fill);
  } else {
    const std::string& answer = args[1];
    network->AnswerConsent(answer == "personalised"      ? Ads::ConsentAnswer::Personalised
                           : answer == "nonpersonalised" ? Ads::ConsentAnswer::NonPersonalised
                           : answer == "unanswered"      ? Ads::ConsentAnswer::Unanswered
                                                         : Ads::ConsentAnswer::Error);
  }
}

// Checks one command's arguments; returns an empty string when it is good.
std::string Check(ScriptRunner::Command& command) {
  const auto& name = command.name;
  const auto& args = command.args;
  auto expect = [&](size_t count) -> std::string {
    if (args.size() == count) return {};
    return name + " takes " + std::to_string(count) + " argument" + (count == 1 ? "" : "s");
  };
  if (name == "wait") {
    if (auto error = expect(1); !error.empty()) return error;
    if (!ParseNumber(args[0], command.number) || command.number < 0 || command.number > 86400)
      return "wait needs seconds between 0 and 86400, not '" + args[0] + "'";
    return {};
  }
  if (name == "frames") {
    if (auto error = expect(1); !error.empty()) return error;
    if (!ParseNumber(args[0], command.number) || command.number < 0 || command.number > 5184000 ||
        command.number != std::floor(command.number))
      return "frames needs a whole number of frames, not '" + args[0] + "'";
    return {};
  }
  if (name == "press" || name == "move" || name == "tap") return ParsePoint(command);
  if (name == "click" || name == "screenshot") return expect(1);
  if (name == "ads") return CheckAds(args);
  if (name == "dump" || name == "quit" || name == "background" || name == "foreground" || name == "release" ||
      name == "back" || name == "crash")
    return expect(0);
  return "unknown command '" + name + "'";
}

// Canvas units of the reference field (origin bottom left) -> screen pixels (origin bottom left).
Platform::Vector2 FieldToScreen(double x, double y) {
  const Platform::Canvas* canvas = UIMgr::Instance()->CurCanvas();
  const Platform::Vector2 fromCentre{static_cast<float>(x - kFieldWidth / 2), static_cast<float>(y - kFieldHeight / 2)};
  return canvas ? canvas->CanvasToScreenPoint(fromCentre) : fromCentre;
}

}  // namespace

ScriptRunner::ScriptRunner() = default;
ScriptRunner::~ScriptRunner() = default;

namespace {

enum class LineRead { kLine, kEnd, kTooLong };

// One line without its '\n', read no further than `limit` characters.
LineRead ReadLine(std::istream& in, size_t limit, std::string& text, size_t& bytesRead) {
  text.clear();
  std::streambuf& buffer = *in.rdbuf();
  for (;;) {
    const int c = buffer.sbumpc();
    if (c == std::char_traits<char>::eof()) return text.empty() ? LineRead::kEnd : LineRead::kLine;
    ++bytesRead;
    if (c == '\n') return LineRead::kLine;
    if (text.size() == limit) return LineRead::kTooLong;
    text.push_back(static_cast<char>(c));
  }
}

}  // namespace

bool ScriptRunner::LoadFile(const std::string& path, std::string& error) {
  std::error_code failure;
  if (!std::filesystem::is_regular_file(path, failure)) {
    error = "cannot read the script " + path + ": not a regular file";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read the script " + path;
    return false;
  }
  if (Load(file, error)) return true;
  error = path + ": " + error;
  return false;
}

bool ScriptRunner::Load(std::istream& in, std::string& error) {
  std::string text;
  int line = 0;
  size_t bytesRead = 0;
  for (LineRead read; (read = ReadLine(in, kMaxLineLength, text, bytesRead)) != LineRead::kEnd;) {
    ++line;
    if (read == LineRead::kTooLong) {
      error = "line " + std::to_string(line) + ": longer than " + std::to_string(kMaxLineLength) + " characters";
      return false;
    }
    if (bytesRead > kMaxScriptBytes) {
      error = "line " + std::to_string(line) + ": the script is longer than " + std::to_string(kMaxScriptBytes) +
              " bytes";
      return false;
    }
    if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    Command command;
    command.line = line;
    if (!(words >> command.name)) continue;
    for (std::string word; words >> word;) command.args.push_back(word);
    if (std::string problem = Check(command); !problem.empty()) {
      error = "line " + std::to_string(line) + ": " + problem;
      return false;
    }
    commands_.push_back(std::move(command));
  }
  return true;
}

bool ScriptRunner::Fail(const Command& command, const std::string& why) {
  error_ = "line " + std::to_string(command.line) + ": " + why;
  return false;
}

bool ScriptRunner::Pointer(const Command& command, Platform::HeadlessHost& host) {
  using Type = Platform::PointerEvent::Type;
  // Each pointer command is one frame of input: queued, then that frame runs.
  auto deliver = [&](Type type, Platform::Vector2 at) {
    Platform::Input::QueuePointer(type, at);
    host.RunFrames(1);
  };
  if (command.name == "release") {
    deliver(Type::Up, Platform::Input::mousePosition());
    return true;
  }
  const Platform::Vector2 at = FieldToScreen(command.x, command.y);
  if (command.name == "press") {
    deliver(Type::Down, at);
  } else if (command.name == "move") {
    deliver(Type::Move, at);
  } else {
    deliver(Type::Down, at);
    deliver(Type::Up, at);
  }
  return true;
}

bool ScriptRunner::Click(const Command& command, Platform::HeadlessHost& host) {
  const std::string& name = command.args[0];
  Platform::Button* target = ShownButton::Find(name);
  if (!target) return Fail(command, "click: no active, interactable button named '" + name + "' in a shown panel");
  target->Click();
  host.RunFrames(1);
  return true;
}

bool ScriptRunner::Screenshot(const Command& command) {
  const int width = Platform::Application::screenWidth();
  const int height = Platform::Application::screenHeight();
  if (!renderer_ || renderer_->outputWidth() != width || renderer_->outputHeight() != height)
    renderer_ = std::make_unique<Platform::SoftwareRenderer>(width, height);
  if (!renderer_->valid()) return Fail(command, "screenshot: cannot draw a " + std::to_string(width) + "x" +
                                                    std::to_string(height) + " image");
  const Platform::Camera* camera = Platform::Camera::main();
  renderer_->Clear(camera ? camera->backgroundColor : kDefaultBackground);
  Platform::CanvasDrawer::DrawAll(*renderer_);
  renderer_->Present();
  if (!renderer_->SavePng(command.args[0])) return Fail(command, "screenshot: cannot write " + command.args[0]);
  return true;
}

int ScriptRunner::Run(Platform::Engine& engine, Platform::HeadlessHost& host, std::ostream& out) {
  bool ok = true;
  for (const Command& command : commands_) {
    const std::string& name = command.name;
    if (name == "wait") {
      host.RunSeconds(command.number);
    } else if (name == "frames") {
      host.RunFrames(static_cast<int>(command.number));
    } else if (name == "dump") {
      out << GameStateDump::Capture().dump() << std::endl;
    } else if (name == "background") {
      engine.SetFocus(false);
      engine.SetBackground(true);
    } else if (name == "foreground") {
      engine.SetBackground(false);
      engine.SetFocus(true);
    } else if (name == "press" || name == "move" || name == "release" || name == "tap") {
      ok = Pointer(command, host);
    } else if (name == "click") {
      ok = Click(command, host);
    } else if (name == "back") {
      Platform::Input::QueueKey(Platform::KeyCode::Escape);
      host.RunFrames(1);
    } else if (name == "screenshot") {
      ok = Screenshot(command);
    } else if (name == "crash") {
      // On purpose, for the crash reporter's tests.
      std::raise(SIGSEGV);
    } else if (name == "ads") {
      RunAds(command.args);
      host.RunFrames(1);
    } else if (name == "quit") {
      break;
    }
    // The app quit by itself (ads that cannot be requested): the script ends there.
    if (!ok || Platform::Application::isQuitRequested()) break;
  }
  // The end of a script is leaving the app: the record is saved as on quit.
  GameDataMgr::Instance()->SaveAllData();
  return ok ? 0 : kBadScript;
}
