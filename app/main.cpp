// The fruitstack program: the game in a window, or headless under a script.
#include <iostream>
#include <optional>

#include "Bot.h"
#include "CommandLine.h"
#include "ContentFolder.h"
#include "Platform/Ads/AdNetworkSetup.h"
#include "Platform/Analytics/CrashReporter.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/BuildInfo.h"
#include "Platform/Core/BuildSettings.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Host/AppPaths.h"
#include "Platform/Host/DesktopHost.h"
#include "Platform/Host/EngineSetup.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/Host/ProcessMemory.h"
#include "Platform/Net/WebRequest.h"
#include "Platform/Prefs/PlayerPrefs.h"
#include "ScriptRunner.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Entry/GameScenes.h"
#include "TempDataFolder.h"

namespace {

// Headless runs default to a 1080x2340 phone (9:19.5).
constexpr int kHeadlessWidth = 1080;
constexpr int kHeadlessHeight = 2340;
// Configure, the ad network and the bot each fall back to this same value when no seed is given,
// so they start from one seed in such a run.
constexpr unsigned long long kDefaultSeed = 20261223;

// Sets up the process-wide state the three run modes rely on, before an engine is built: log,
// content, settings, data folder, random state, crash reporter. The log comes first so that later
// steps can already write to it. False makes main exit with 1.
bool Configure(const CommandLine& options) {
  if (!options.logPath.empty()) {
    if (!Platform::Log::SetFile(options.logPath)) {
      std::cerr << "fruitstack: cannot write the log file " << options.logPath << "\n";
      return false;
    }
    // Headless, stdout then carries only what the script asks for (dump lines).
    if (options.headless) Platform::Log::SetConsole(false);
  }
  // A bot's stdout carries only its game lines.
  if (options.botGames > 0) Platform::Log::SetConsole(false);
  // The folder found is the parent of StreamingAssets and also holds BuildSettings.json; both
  // paths are built from it below.
  const std::string content = ContentFolder::Find(Platform::AppPaths::ExecutableDirectory());
  if (content.empty()) {
    std::cerr << "fruitstack: cannot find the game's content (a StreamingAssets folder) in";
    for (const std::string& folder : ContentFolder::Candidates(Platform::AppPaths::ExecutableDirectory()))
      std::cerr << " " << folder;
    std::cerr << "\n";
    return false;
  }
  Platform::Application::SetStreamingAssetsPath(content + "/StreamingAssets");
  Platform::BuildSettings::LoadFile(content + "/BuildSettings.json");
  // Applied after the file and before appId and caFile are read, so a value from the command line
  // can take the place of the file's.
  for (const auto& [key, value] : options.settings) Platform::BuildSettings::Set(key, value);
  const std::string appId = Platform::BuildSettings::Get("appId", "org.fruitstack.game");
  // An identifier that fails the check is logged and never set; start-up goes on with the one
  // Application already has.
  if (Platform::Application::IsValidIdentifier(appId)) {
    Platform::Application::SetIdentifier(appId);
  } else {
    Platform::Log::Error("The app identifier '" + appId + "' is not a package name; using org.fruitstack.game");
  }

  // An authority trusted besides the system's: a gift wall of one's own (tools/giftwall).
  Platform::WebRequest::DefaultSettings().extraCaFile = Platform::BuildSettings::Get("caFile");

  const std::string dataDir = options.dataDir.empty() ? Platform::AppPaths::DefaultDataDirectory() : options.dataDir;
  // The folder has to exist before its path is handed on, as the log file below and the crash
  // reports go into it.
  if (!Platform::AppPaths::EnsureDirectory(dataDir)) return false;
  Platform::Application::SetPersistentDataPath(dataDir);
  // A windowed game keeps its log with the player's data, for bug reports.
  if (!options.headless && options.logPath.empty()) Platform::Log::SetFile(dataDir + "/fruitstack.log");

  // The fallback applies only when no seed was given: an explicit seed of 0 is kept.
  const unsigned long long seed = options.seed.value_or(kDefaultSeed);
  Platform::Random::InitState(seed);
  // From here on a crash leaves a report in the data folder.
  Platform::CrashReporter::Install(
      {dataDir, Platform::BuildInfo::Describe(), seed, Platform::Application::identifier()});
  return true;
}

// Plays the bot's games without a window or sound and returns the bot's exit code. Each screen
// dimension falls back by itself: a width of 720 with no height gives 720 x 2340.
int RunBot(const CommandLine& options) {
  Platform::Application::SetScreenSize(options.width > 0 ? options.width : kHeadlessWidth,
                                       options.height > 0 ? options.height : kHeadlessHeight);
  // Declared outside the block so that the code outlives the engine and host, which are destroyed
  // at the closing brace, before the preferences are closed.
  int code = 0;
  {
    Platform::Engine engine;
    Platform::HeadlessHost host(engine);
    Platform::EngineSetup::InstallStandardSubsystems(engine, Platform::EngineSetup::Audio::Silent);
    Platform::Ads::AdNetworkSetup::Install(engine, options.seed.value_or(kDefaultSeed));
    GameScenes::Boot(engine.world());
    Bot bot(options.botGames, options.seed.value_or(kDefaultSeed), options.logPath.empty());
    code = bot.Run(host, std::cout, std::cerr);
  }
  // The data folder may be removed next.
  Platform::PlayerPrefs::Close();
  return code;
}

// Loads the script before building an engine, so an unreadable one ends the run early with
// kBadScript and a message on stderr.
int RunHeadless(const CommandLine& options) {
  ScriptRunner runner;
  std::string error;
  if (!runner.LoadFile(options.scriptPath, error)) {
    std::cerr << "fruitstack: " << error << "\n";
    return ScriptRunner::kBadScript;
  }
  Platform::Application::SetScreenSize(options.width > 0 ? options.width : kHeadlessWidth,
                                       options.height > 0 ? options.height : kHeadlessHeight);
  Platform::Engine engine;
  Platform::HeadlessHost host(engine);
  Platform::EngineSetup::InstallStandardSubsystems(engine, Platform::EngineSetup::Audio::Silent);
  Platform::Ads::AdNetworkSetup::Install(engine, options.seed.value_or(kDefaultSeed));
  // The scenes boot last, into a world whose subsystems and ad network are already installed.
  GameScenes::Boot(engine.world());
  const int code = runner.Run(engine, host, std::cout);
  // The reason for a failure goes to stderr, which keeps stdout to what the script itself prints.
  if (code != 0) std::cerr << "fruitstack: " << options.scriptPath << ": " << runner.error() << "\n";
  return code;
}

// The window is opened before the subsystems are installed, so a machine without a display fails
// with 1 before the audio device is asked for. Width and height are passed on as given, without
// the headless defaults.
int RunWindow(const CommandLine& options) {
  Platform::Engine engine;
  Platform::DesktopHost host(engine);
  if (!host.Open({options.width, options.height, "Fruit Stack", options.screenshotPath})) {
    std::cerr << "fruitstack: no display to open a window on; run headless with --headless --script FILE\n";
    return 1;
  }
  Platform::EngineSetup::InstallStandardSubsystems(engine, Platform::EngineSetup::Audio::Device);
  Platform::Ads::AdNetworkSetup::Install(engine, options.seed.value_or(kDefaultSeed));
  GameScenes::Boot(engine.world());
  host.Run(options.quitAfterFrames);
  // Saved once the loop has ended but while the engine and host still exist, since both are locals
  // of this function.
  GameDataMgr::Instance()->SaveAllData();
  return 0;
}

}  // namespace

// Exit codes: 2 for a bad command line, 1 when setup fails, 0 after help or version, otherwise
// whatever the chosen mode returns.
int main(int argc, char** argv) {
  Platform::ProcessMemory::KeepLargeBlocks();
  CommandLine options;
  std::string error;
  if (!CommandLine::Parse(argc, argv, options, error)) {
    std::cerr << "fruitstack: " << error << "\nTry 'fruitstack --help' for the options.\n";
    return 2;
  }
  if (options.help) {
    std::cout << CommandLine::Usage();
    return 0;
  }
  if (options.version) {
    std::cout << CommandLine::VersionText();
    return 0;
  }
  // Unless told otherwise, a bot plays on a data folder of its own that goes when it is done.
  std::optional<TempDataFolder> botData;
  // A data folder named by the user is used as it is. The optional sits outside this block so that
  // the temporary folder lasts until main returns, after RunBot has closed the preferences.
  if (options.botGames > 0 && options.dataDir.empty()) {
    botData.emplace();
    if (botData->path().empty()) {
      std::cerr << "fruitstack: cannot make a temporary data folder for the bot\n";
      return 1;
    }
    // Written back into the options so that Configure handles it like a folder given by the user.
    options.dataDir = botData->path();
  }
  if (!Configure(options)) return 1;
  // Tested before headless, so a bot run wins when both are asked for.
  if (options.botGames > 0) return RunBot(options);
  return options.headless ? RunHeadless(options) : RunWindow(options);
}
