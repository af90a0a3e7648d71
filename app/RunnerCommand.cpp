/*
 * Holds the table of script commands and the functions behind its rows. A command lives in two
 * stages: Resolve finds its row while the script loads and lets the row's check parse the
 * arguments into the ScriptLine, and later the row's run acts on that same line. The run functions
 * index the arguments without testing them, because the check has settled their count and form.
 * Those that need game time to pass ask the host for frames themselves. A run that can't do its
 * work puts the reason in context.problem and returns kFailed.
 */
#include "RunnerCommand.h"

#include <charconv>
#include <cmath>
#include <csignal>
#include <ostream>
#include <string_view>

#include "Platform/Ads/AdNetwork.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Input.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/Render/SoftwareRenderer.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Camera.h"
#include "Platform/UI/CanvasDrawer.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Debug/GameStateDump.h"
#include "ShownButton.h"

namespace {

using Outcome = RunnerCommand::Outcome;

// The reference field pointer commands are given in.
constexpr double kFieldWidth = 1080;
constexpr double kFieldHeight = 1920;
// Pointer coordinates beyond this are surely a typo.
constexpr double kCoordinateLimit = 100000;
// The longest wait and the most frames one line may ask for: a day of game time.
constexpr double kMaxWaitSeconds = 86400;
// The same day as kMaxWaitSeconds at 60 frames a second: 86400 * 60 = 5184000. It also fits an
// int, which RunFrames relies on when it casts.
constexpr double kMaxFrames = 5184000;
// Behind the canvas in screenshots when no camera says otherwise.
constexpr Platform::Color kDefaultBackground = Platform::Color::Hex(0x2b2d42);

constexpr const char* kAdsUsage =
    "ads takes fill KIND on|off (KIND: banner, inter, reward, open, all), reward, close, or consent "
    "personalised|nonpersonalised|unanswered|error";

// A first word whose commands are its verbs ("ads fill", "ads close"), and what a line that
// names none of them is told.
struct CommandFamily {
  const char* name;
  const char* usage;
};
// A name here must equal the first word of its verbs' rows in kCommands, since Resolve joins the
// two words with one space to find the row.
constexpr CommandFamily kFamilies[] = {{"ads", kAdsUsage}};

// --- checks -----------------------------------------------------------------------------------

bool ParseNumber(const std::string& text, double& value) {
  // The whole text must be a number: "2.5" and "1e3" pass, "3s" and "+3" don't. from_chars also
  // reads "inf" and "nan", hence the test for a finite value; a NaN would slip through the
  // callers' range checks, as every comparison with it is false.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// Returns an empty string when the count fits, the convention of all the checks. The script is
// split at blanks, so a file name with a space in it counts as two arguments.
std::string ExpectCount(const ScriptLine& line, size_t count) {
  if (line.args.size() == count) return {};
  return line.name + " takes " + std::to_string(count) + " argument" + (count == 1 ? "" : "s");
}

std::string CheckNothing(ScriptLine& line) { return ExpectCount(line, 0); }
std::string CheckOneWord(ScriptLine& line) { return ExpectCount(line, 1); }

std::string CheckSeconds(ScriptLine& line) {
  if (auto error = ExpectCount(line, 1); !error.empty()) return error;
  if (!ParseNumber(line.args[0], line.value) || line.value < 0 || line.value > kMaxWaitSeconds)
    return "wait needs seconds between 0 and 86400, not '" + line.args[0] + "'";
  return {};
}

std::string CheckFrameCount(ScriptLine& line) {
  if (auto error = ExpectCount(line, 1); !error.empty()) return error;
  // The number is read as a double, so a fraction has to be ruled out: "2.5" differs from its
  // floor and is refused, while "1e3" is a good way to write 1000. Zero is allowed.
  if (!ParseNumber(line.args[0], line.value) || line.value < 0 || line.value > kMaxFrames ||
      line.value != std::floor(line.value))
    return "frames needs a whole number of frames, not '" + line.args[0] + "'";
  return {};
}

// Negative values and points outside the field are allowed up to the limit, so a script can touch
// parts of the screen that lie around the field.
std::string CheckPoint(ScriptLine& line) {
  if (line.args.size() != 2) return line.name + " takes 2 arguments (X Y in canvas units)";
  if (!ParseNumber(line.args[0], line.x) || !ParseNumber(line.args[1], line.y) ||
      std::fabs(line.x) > kCoordinateLimit || std::fabs(line.y) > kCoordinateLimit)
    return line.name + " needs X Y in canvas units, not '" + line.args[0] + " " + line.args[1] + "'";
  return {};
}

bool IsOneOf(const std::string& word, std::initializer_list<std::string_view> choices) {
  for (std::string_view choice : choices)
    if (word == choice) return true;
  return false;
}

// Resolve has already taken the verb off, so for "ads close" the arguments must be empty here.
std::string CheckAdsNothing(ScriptLine& line) { return line.args.empty() ? std::string() : kAdsUsage; }

// These kind words are later compared with FormatName in SayFill, so the two must agree: a kind
// that passes here but matches no format name would change nothing.
std::string CheckAdsFill(ScriptLine& line) {
  const auto& args = line.args;
  if (args.size() == 2 && IsOneOf(args[0], {"banner", "inter", "reward", "open", "all"}) &&
      IsOneOf(args[1], {"on", "off"}))
    return {};
  return kAdsUsage;
}

std::string CheckAdsConsent(ScriptLine& line) {
  const auto& args = line.args;
  if (args.size() == 1 && IsOneOf(args[0], {"personalised", "nonpersonalised", "unanswered", "error"})) return {};
  return kAdsUsage;
}

// --- runs -------------------------------------------------------------------------------------

// Canvas units of the reference field (origin bottom left) -> screen pixels (origin bottom left).
Platform::Vector2 FieldToScreen(double x, double y) {
  // The canvas conversion is given an offset from the field's centre: (540, 960) becomes (0, 0)
  // and (0, 0) becomes (-540, -960). Without a current canvas that offset is returned as it is.
  const Platform::Canvas* canvas = UIMgr::Instance()->CurCanvas();
  const Platform::Vector2 fromCentre{static_cast<float>(x - kFieldWidth / 2), static_cast<float>(y - kFieldHeight / 2)};
  return canvas ? canvas->CanvasToScreenPoint(fromCentre) : fromCentre;
}

// Each pointer command is one frame of input: queued, then that frame runs.
void DeliverPointer(RunnerContext& context, Platform::PointerEvent::Type type, Platform::Vector2 at) {
  Platform::Input::QueuePointer(type, at);
  context.host.RunFrames(1);
}

Outcome RunWait(RunnerContext& context, const ScriptLine& line) {
  context.host.RunSeconds(line.value);
  return Outcome::kGoOn;
}

Outcome RunFrames(RunnerContext& context, const ScriptLine& line) {
  context.host.RunFrames(static_cast<int>(line.value));
  return Outcome::kGoOn;
}

Outcome RunPress(RunnerContext& context, const ScriptLine& line) {
  // The point is converted when the command runs, not when the script loads, because the
  // conversion uses the canvas current at that moment.
  DeliverPointer(context, Platform::PointerEvent::Type::Down, FieldToScreen(line.x, line.y));
  return Outcome::kGoOn;
}

Outcome RunMove(RunnerContext& context, const ScriptLine& line) {
  DeliverPointer(context, Platform::PointerEvent::Type::Move, FieldToScreen(line.x, line.y));
  return Outcome::kGoOn;
}

Outcome RunRelease(RunnerContext& context, const ScriptLine&) {
  // The finger comes up at the input's present pointer position, which is why release takes no X Y
  // of its own.
  DeliverPointer(context, Platform::PointerEvent::Type::Up, Platform::Input::mousePosition());
  return Outcome::kGoOn;
}

Outcome RunTap(RunnerContext& context, const ScriptLine& line) {
  // Converted once, so both events use the same screen point even if the frame run after the press
  // changes the canvas.
  const Platform::Vector2 at = FieldToScreen(line.x, line.y);
  DeliverPointer(context, Platform::PointerEvent::Type::Down, at);
  DeliverPointer(context, Platform::PointerEvent::Type::Up, at);
  return Outcome::kGoOn;
}

Outcome RunClick(RunnerContext& context, const ScriptLine& line) {
  const std::string& name = line.args[0];
  // The button is looked up at the moment the command runs, so a panel opened by an earlier line
  // can be clicked. If it isn't there the command fails at once; a script that expects a panel to
  // appear later has to wait first.
  Platform::Button* target = ShownButton::Find(name);
  if (!target) {
    context.problem = "click: no active, interactable button named '" + name + "' in a shown panel";
    return Outcome::kFailed;
  }
  // Clicks the button directly, with no pointer events and no position, unlike tap.
  target->Click();
  context.host.RunFrames(1);
  return Outcome::kGoOn;
}

Outcome RunBack(RunnerContext& context, const ScriptLine&) {
  Platform::Input::QueueKey(Platform::KeyCode::Escape);
  context.host.RunFrames(1);
  return Outcome::kGoOn;
}

// Draws the current frame with the software renderer at the screen's size; false, with the
// problem named after `command`, when no such image can be made.
bool DrawFrame(RunnerContext& context, const char* command) {
  const int width = Platform::Application::screenWidth();
  const int height = Platform::Application::screenHeight();
  auto& renderer = context.renderer;
  // context.renderer refers to the runner's own pointer, so the renderer made here serves later
  // draws too. It is replaced only when there is none yet or the screen size differs.
  if (!renderer || renderer->outputWidth() != width || renderer->outputHeight() != height)
    renderer = std::make_unique<Platform::SoftwareRenderer>(width, height);
  if (!renderer->valid()) {
    context.problem =
        std::string(command) + ": cannot draw a " + std::to_string(width) + "x" + std::to_string(height) + " image";
    return false;
  }
  const Platform::Camera* camera = Platform::Camera::main();
  // The clear has to come before the canvases are drawn, or it would wipe them.
  renderer->Clear(camera ? camera->backgroundColor : kDefaultBackground);
  Platform::CanvasDrawer::DrawAll(*renderer);
  renderer->Present();
  return true;
}

Outcome RunDraw(RunnerContext& context, const ScriptLine&) {
  return DrawFrame(context, "draw") ? Outcome::kGoOn : Outcome::kFailed;
}

Outcome RunScreenshot(RunnerContext& context, const ScriptLine& line) {
  // No frame runs here, so the picture shows the state the previous command left. The drawing
  // error already names the command, so it is passed on untouched.
  if (!DrawFrame(context, "screenshot")) return Outcome::kFailed;
  if (!context.renderer->SavePng(line.args[0])) {
    context.problem = "screenshot: cannot write " + line.args[0];
    return Outcome::kFailed;
  }
  return Outcome::kGoOn;
}

Outcome RunBackground(RunnerContext& context, const ScriptLine&) {
  // Focus goes before the background state is set, and RunForeground undoes the two in the
  // opposite order. Neither runs a frame.
  context.engine.SetFocus(false);
  context.engine.SetBackground(true);
  return Outcome::kGoOn;
}

Outcome RunForeground(RunnerContext& context, const ScriptLine&) {
  context.engine.SetBackground(false);
  context.engine.SetFocus(true);
  return Outcome::kGoOn;
}

Outcome RunDump(RunnerContext& context, const ScriptLine&) {
  // endl flushes, so a reader at the other end of a pipe gets each dump at once, and the line is
  // not lost if a later command ends the process abruptly.
  context.out << GameStateDump::Capture().dump() << std::endl;
  return Outcome::kGoOn;
}

// Only stops the loop; the saving is done by ScriptRunner::Run after its last command, however the
// loop ended.
Outcome RunQuit(RunnerContext&, const ScriptLine&) { return Outcome::kQuit; }

Outcome RunCrash(RunnerContext&, const ScriptLine&) {
  // On purpose, for the crash reporter's tests.
  std::raise(SIGSEGV);
  // Reached only if the signal is handled or ignored and raise returns.
  return Outcome::kGoOn;
}

// Each ads command speaks to the network in use (none: nothing to say), then one frame runs.
template <void (*Say)(Platform::Ads::AdNetwork& network, const ScriptLine& line)>
Outcome RunAds(RunnerContext& context, const ScriptLine& line) {
  // The function to call is a template parameter, so RunAds<SayFill> is an ordinary function that
  // fits the table's run pointer. The frame below runs even without a network, so a script takes
  // the same number of frames either way.
  if (Platform::Ads::AdNetwork* network = Platform::Ads::AdNetwork::Current()) Say(*network, line);
  context.host.RunFrames(1);
  return Outcome::kGoOn;
}

void SayFill(Platform::Ads::AdNetwork& network, const ScriptLine& line) {
  namespace Ads = Platform::Ads;
  // Anything but "on" means Never, which holds because CheckAdsFill lets only "on" and "off"
  // through.
  const Ads::AdNetwork::Fill fill = line.args[1] == "on" ? Ads::AdNetwork::Fill::Always : Ads::AdNetwork::Fill::Never;
  // "all" matches on every pass and sets the four formats; a single kind sets just the format
  // whose name equals it.
  for (Ads::AdFormat format :
       {Ads::AdFormat::Banner, Ads::AdFormat::Interstitial, Ads::AdFormat::Rewarded, Ads::AdFormat::AppOpen})
    if (line.args[0] == "all" || line.args[0] == Ads::FormatName(format)) network.SetFill(format, fill);
}

void SayReward(Platform::Ads::AdNetwork& network, const ScriptLine&) { network.RunShownAdToEnd(); }
void SayClose(Platform::Ads::AdNetwork& network, const ScriptLine&) { network.CloseShownAd(); }

void SayConsent(Platform::Ads::AdNetwork& network, const ScriptLine& line) {
  using Platform::Ads::ConsentAnswer;
  const std::string& answer = line.args[0];
  // The last branch takes whatever is left, which is "error" after CheckAdsConsent. A new answer
  // needs a branch here as well as a word there, or it would be sent as Error.
  network.AnswerConsent(answer == "personalised"      ? ConsentAnswer::Personalised
                        : answer == "nonpersonalised" ? ConsentAnswer::NonPersonalised
                        : answer == "unanswered"      ? ConsentAnswer::Unanswered
                                                      : ConsentAnswer::Error);
}

// Script lines keep pointers to these rows, so the table must outlive them, as this constant does.
// A two-word name can't match a line's first word, since that never contains a space; such rows
// are found only through kFamilies.
constexpr RunnerCommand kCommands[] = {
    {"wait", "S", CheckSeconds, RunWait, "advance the game by S seconds (rounded to whole frames)"},
    {"frames", "N", CheckFrameCount, RunFrames, "advance the game by N frames"},
    {"press", "X Y", CheckPoint, RunPress, "the finger goes down at X Y, then one frame runs"},
    {"move", "X Y", CheckPoint, RunMove, "the finger moves to X Y, then one frame runs"},
    {"release", "", CheckNothing, RunRelease, "the finger comes up where it is, then one frame runs"},
    {"tap", "X Y", CheckPoint, RunTap, "press X Y then release: two frames"},
    {"click", "NAME", CheckOneWord, RunClick, "clicks the button NAME in the topmost shown panel, then one frame runs"},
    {"back", "", CheckNothing, RunBack, "the phone's back key, then one frame runs"},
    {"screenshot", "FILE", CheckOneWord, RunScreenshot, "draws the current frame to a PNG"},
    {"draw", "", CheckNothing, RunDraw, "draws the current frame as screenshot does, writing nothing"},
    {"background", "", CheckNothing, RunBackground, "the app loses focus and goes to the background"},
    {"foreground", "", CheckNothing, RunForeground, "the app comes back from the background"},
    {"dump", "", CheckNothing, RunDump, "prints one line of JSON describing the game"},
    {"quit", "", CheckNothing, RunQuit, "saves as the app does on leaving, and exits 0"},
    {"crash", "", CheckNothing, RunCrash, "raises SIGSEGV on purpose, for the crash reporter"},
    {"ads fill", "KIND on|off", CheckAdsFill, RunAds<SayFill>, "loads of KIND always fill / never fill"},
    {"ads reward", "", CheckAdsNothing, RunAds<SayReward>, "the shown full-screen ad runs to its end"},
    {"ads close", "", CheckAdsNothing, RunAds<SayClose>, "the player closes the shown full-screen ad"},
    {"ads consent", "personalised|nonpersonalised|unanswered|error", CheckAdsConsent, RunAds<SayConsent>,
     "answers the consent form, or makes it fail"},
};

}  // namespace

std::span<const RunnerCommand> RunnerCommand::Table() { return kCommands; }

std::string RunnerCommand::Resolve(ScriptLine& line) {
  // Single-word commands are tried first, on the exact name. The row is stored before the check
  // runs, so line.command may be set on a line that turns out bad; only an empty result means the
  // line can be run.
  for (const RunnerCommand& command : kCommands) {
    if (line.name != command.name) continue;
    line.command = &command;
    return command.check(line);
  }
  for (const CommandFamily& family : kFamilies) {
    if (line.name != family.name) continue;
    if (!line.args.empty()) {
      // For "ads fill banner on" the name is "ads" and the arguments are "fill", "banner", "on".
      // The joined name "ads fill" finds the row, and the arguments become "banner", "on".
      const std::string name = line.name + " " + line.args.front();
      for (const RunnerCommand& command : kCommands) {
        if (name != command.name) continue;
        // Must come before the check, which counts the arguments without the verb.
        line.args.erase(line.args.begin());
        line.command = &command;
        return command.check(line);
      }
    }
    // Reached by "ads" alone and by "ads" with an unknown verb; both are told the family's usage.
    return family.usage;
  }
  return "unknown command '" + line.name + "'";
}
