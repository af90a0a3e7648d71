#include "Bot.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>
#include <vector>

#include "Platform/Ads/AdNetwork.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Input.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/Transform.h"
#include "Platform/Host/HeadlessHost.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Battle/BattleMgr.h"
#include "Scripts/Game/Battle/FruitItem.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Giftwall/GiftwallMgr.h"
#include "Scripts/Game/Legacy/DataService.h"
#include "Scripts/Game/UI/BattlePanel.h"
#include "ShownButton.h"

namespace {

// World units to canvas units (the canvas centre is the world origin).
constexpr float kCanvasPerWorld = 100;
// The finger goes down at the canvas centre's height: on the play field, clear of the buttons.
constexpr float kPressY = 0;
// A finger is never exactly where it meant to be: up to this many canvas units either way.
constexpr float kJitter = 12;
// Columns tried when no fruit of the waiting size is in reach.
constexpr int kColumns = 9;
// Longest waits for a screen to come: the lobby after start-up, the battle after a click or a
// restart, the fail panel's buttons after a loss.
constexpr double kLobbySeconds = 60;
constexpr double kScreenSeconds = 30;
// After a press that did not drop (something covered the field), try again this much later.
constexpr double kRetrySeconds = 0.25;

struct Seen {
  E_FruitId id;
  float x;
  float y;
  float radius;
};

Seen See(const FruitItem& fruit) {
  const Platform::Vector2 at = fruit.position() * kCanvasPerWorld;
  const Platform::RectTransform* rect = Platform::RectTransformOf(fruit.gameObject());
  const float width = rect ? rect->rect().width : 0;
  return {fruit.CurFruitId, at.x, at.y, width / 2 * std::fabs(fruit.transform()->localScale().x)};
}

// The shown play field, or null.
BattlePanel* Field() {
  BattlePanel* shown = nullptr;
  UIMgr::Instance()->GetPanel<BattlePanel>([&shown](BattlePanel* panel) { shown = panel; });
  return shown;
}

bool Shown(const std::string& panelName) {
  const std::vector<std::string> names = UIMgr::Instance()->ShownPanelNames();
  return std::find(names.begin(), names.end(), panelName) != names.end();
}

// Canvas units from the centre -> screen pixels.
Platform::Vector2 ToScreen(Platform::Vector2 canvasPoint) {
  const Platform::Canvas* canvas = UIMgr::Instance()->CurCanvas();
  return canvas ? canvas->CanvasToScreenPoint(canvasPoint) : canvasPoint;
}

float HalfCanvasWidth() {
  const Platform::Canvas* canvas = UIMgr::Instance()->CurCanvas();
  const Platform::RectTransform* rect = canvas ? Platform::RectTransformOf(canvas->gameObject()) : nullptr;
  return rect ? rect->rect().width / 2 : 540;
}

// Height at which a fruit of `radius` dropped at `x` first touches the board, and the fruit it
// touches (null on the floor).
float Landing(const std::vector<Seen>& board, float x, float radius, const Seen** touched) {
  float height = -1e9f;
  *touched = nullptr;
  for (const Seen& fruit : board) {
    const float reach = fruit.radius + radius;
    const float dx = fruit.x - x;
    if (std::fabs(dx) >= reach) continue;
    const float top = fruit.y + std::sqrt(reach * reach - dx * dx);
    if (top > height) {
      height = top;
      *touched = &fruit;
    }
  }
  return height;
}

// A new install has no older version's save: the import's failure to open one is how every first
// start goes, not a fault of the run.
bool IsFirstStartImport(const std::string& error) {
  static constexpr std::string_view kNoOldSave = "Database path query failed: ";
  std::error_code ignored;
  return error.starts_with(kNoOldSave) && !std::filesystem::exists(DataService::DatabasePath(), ignored);
}

// The bot plays offline: the gift wall's catalogue, which the game downloads at start, does not
// come, and that is no fault of the play.
bool IsOfflineGiftwall(const std::string& error) { return error == GiftwallMgr::kDownloadFail; }
// The ad network is allowed to have no ad (or no answer) for a load; the ad manager logs each
// miss as an error and retries. They are the network's, not the game's.
bool IsAdNetworkMiss(const std::string& error) {
  static constexpr std::string_view kMisses[] = {
      "-----------------Banner view failed to load",
      "-----------------Banner view reload: ", "interstitial ad failed to load an ad with error : ",
      "Rewarded ad failed to load an ad with error : ", "AppOpenAd ad failed to load an ad with error : "};
  return std::any_of(std::begin(kMisses), std::end(kMisses),
                     [&](std::string_view miss) { return error.starts_with(miss); });
}

// As a player would: answers the consent form (personalised ads) and closes a full-screen ad
// once it offers its close button (a rewarded one, which offers it at once, once it has paid).
// True when it pressed something.
bool TendAds() {
  if (Shown("ConsentPanel")) {
    if (Platform::Button* choice = ShownButton::Find("personalisedBtn")) {
      choice->Click();
      return true;
    }
  }
  Platform::Ads::AdNetwork* network = Platform::Ads::AdNetwork::Current();
  const bool rewardToCome = network && network->ShownAd() &&
                            network->ShownAd()->format() == Platform::Ads::AdFormat::Rewarded &&
                            !network->rewardEarned();
  if (Platform::Button* close = network && !rewardToCome ? network->ShownAdCloseButton() : nullptr) {
    close->Click();
    return true;
  }
  return false;
}

// The errors logged during the run; lines may come from any thread.
struct LogWatch {
  std::mutex mutex;
  int errors = 0;
  std::string firstError;
};

}  // namespace

Bot::Bot(int games, uint64_t seed, bool echoLog) : games_(games), echoLog_(echoLog), random_(seed) {}

Bot::~Bot() = default;

template <class Ready>
bool Bot::RunUntil(Platform::HeadlessHost& host, double seconds, Ready ready) {
  const double end = Platform::Time::unscaledTime() + seconds;
  while (!ready()) {
    if (Platform::Time::unscaledTime() >= end) return false;
    TendAds();
    host.RunFrames(1);
  }
  return true;
}

void Bot::Note(E_FruitId id) { game_.largest = std::max(game_.largest, id); }

void Bot::OnAddFruit(FruitItem* item) {
  const BattlePanel* field = Field();
  if (!item || !field || item->transform()->parent() != field->fruitParent.Get()) return;
  ++game_.merges;
  Note(item->CurFruitId);
}

bool Bot::EnterClassicGame(Platform::HeadlessHost& host, std::ostream& problems) {
  // The player waits for the loading screen and any ad to go before touching the lobby.
  auto lobbyFree = [] {
    const Platform::Ads::AdNetwork* network = Platform::Ads::AdNetwork::Current();
    return !Shown("LoadingPanel") && !Shown("ConsentPanel") && !(network && network->ShownAd()) &&
           ShownButton::Find("classicalBtn");
  };
  if (!RunUntil(host, kLobbySeconds, lobbyFree)) {
    problems << "the lobby's classicalBtn did not come within " << kLobbySeconds << " s\n";
    return false;
  }
  ShownButton::Find("classicalBtn")->Click();
  host.RunFrames(1);
  return true;
}

float Bot::ChooseX(const FruitItem& waiting) {
  const Seen me = See(waiting);
  std::vector<Seen> board;
  if (const BattlePanel* field = Field())
    for (const FruitItem* fruit : field->FruitList()) {
      board.push_back(See(*fruit));
      Note(fruit->CurFruitId);
    }
  const float half = HalfCanvasWidth();
  const float lowest = me.radius - half;
  const float highest = half - me.radius;

  // A fruit of the same size that a drop above it would land on: the highest such.
  const Seen* mate = nullptr;
  for (const Seen& fruit : board) {
    if (fruit.id != me.id || (mate && mate->y >= fruit.y)) continue;
    const Seen* touched = nullptr;
    Landing(board, std::clamp(fruit.x, lowest, highest), me.radius, &touched);
    if (touched && touched->id == me.id) mate = &fruit;
  }
  float x = 0;
  if (mate) {
    x = mate->x;
  } else {
    // Keep the small fruits together: the side whose fruits are smaller on average, at its
    // lowest column.
    float sum[2] = {0, 0};
    int count[2] = {0, 0};
    for (const Seen& fruit : board) {
      const int side = fruit.x < 0 ? 0 : 1;
      sum[side] += static_cast<float>(fruit.id);
      ++count[side];
    }
    auto mean = [&](int side) { return count[side] ? sum[side] / static_cast<float>(count[side]) : 0.0f; };
    const int side = mean(0) < mean(1) ? 0 : mean(1) < mean(0) ? 1 : static_cast<int>(random_() % 2);
    float best = 1e9f;
    for (int column = 0; column < kColumns; ++column) {
      const float t = (static_cast<float>(column) + 0.5f) / kColumns;
      const float at = side == 0 ? lowest + t * (0 - lowest) : t * highest;
      const Seen* touched = nullptr;
      const float height = Landing(board, at, me.radius, &touched);
      if (height < best) {
        best = height;
        x = at;
      }
    }
  }
  std::uniform_real_distribution<float> jitter(-kJitter, kJitter);
  return std::clamp(x + jitter(random_), lowest, highest);
}

bool Bot::Drop(Platform::HeadlessHost& host) {
  const BattlePanel* field = Field();
  const FruitItem* waiting = field ? field->CurFruit() : nullptr;
  if (!waiting) return false;
  const E_FruitId id = waiting->CurFruitId;
  const Platform::Vector2 at = ToScreen({ChooseX(*waiting), kPressY});
  // Finger down where the fruit should go (it follows the finger), then up: one frame each.
  Platform::Input::QueuePointer(Platform::PointerEvent::Type::Down, at);
  host.RunFrames(1);
  Platform::Input::QueuePointer(Platform::PointerEvent::Type::Up, at);
  host.RunFrames(1);
  field = Field();
  if (field && field->CurFruit() == waiting) return false;
  ++game_.drops;
  Note(id);
  return true;
}

bool Bot::PlayToLoss(Platform::HeadlessHost& host, int index, std::ostream& out, std::ostream& problems) {
  BattleMgr& battle = *BattleMgr::Instance();
  if (!RunUntil(host, kScreenSeconds, [&battle] { return battle.CurState() == E_GameState::Playing; })) {
    problems << "game " << index << ": the battle did not start\n";
    return false;
  }
  game_ = {};
  const double start = Platform::Time::time();
  auto played = [start] { return Platform::Time::time() - start; };
  // Capped on the frame clock too, so a game whose time stood still still ends the run.
  const double realStart = Platform::Time::unscaledTime();
  while (battle.CurState() != E_GameState::Lose) {
    if (Platform::Time::unscaledTime() - realStart > kGameCapSeconds) {
      problems << "game " << index << ": no loss within " << kGameCapSeconds << " s of game time (" << game_.drops
               << " drops, score " << battle.CurScore << ")\n";
      return false;
    }
    const BattlePanel* field = Field();
    if (TendAds()) {
      host.RunFrames(1);
    } else if (battle.CurState() == E_GameState::Playing && field && field->CurFruit()) {
      if (!Drop(host)) host.RunSeconds(kRetrySeconds);
    } else {
      host.RunFrames(1);
    }
  }
  const double seconds = played();
  const int score = battle.CurScore;
  if (!RunUntil(host, kScreenSeconds, [] { return ShownButton::Find("restartBtn") != nullptr; })) {
    problems << "game " << index << ": the fail panel's restartBtn did not come\n";
    return false;
  }
  const nlohmann::ordered_json line = {{"game", index},
                                       {"score", score},
                                       {"drops", game_.drops},
                                       {"merges", game_.merges},
                                       {"largest", FruitIdName(game_.largest)},
                                       {"seconds", std::round(seconds * 1000) / 1000}};
  out << line.dump() << std::endl;
  return true;
}

int Bot::Run(Platform::HeadlessHost& host, std::ostream& out, std::ostream& problems) {
  // Shared with the listener: another thread may still be inside it when it is removed.
  const auto watch = std::make_shared<LogWatch>();
  std::ostream* echo = echoLog_ ? &problems : nullptr;
  Platform::Log::SetListener([watch, echo](Platform::Log::Level level, const std::string& text) {
    const bool error = level == Platform::Log::Level::Error;
    std::lock_guard lock(watch->mutex);
    if (echo) *echo << (error ? "[error] " : "[info] ") << text << "\n";
    if (error && !IsFirstStartImport(text) && !IsOfflineGiftwall(text) && !IsAdNetworkMiss(text) &&
        watch->errors++ == 0)
      watch->firstError = text;
  });
  const Callback<FruitItem*> onAddFruit(this, &Bot::OnAddFruit);
  EventCenter::Instance()->AddEventListener(E_EventType::E_AddFruit, onAddFruit);

  bool ok = EnterClassicGame(host, problems);
  for (int index = 1; ok && index <= games_; ++index) {
    ok = PlayToLoss(host, index, out, problems);
    if (ok && index < games_) {
      ShownButton::Find("restartBtn")->Click();
      host.RunFrames(1);
    }
  }

  EventCenter::Instance()->RemoveEventListener(E_EventType::E_AddFruit, onAddFruit);
  // Leaving is as on quit: the record is saved.
  GameDataMgr::Instance()->SaveAllData();
  Platform::Log::SetListener(nullptr);
  std::lock_guard lock(watch->mutex);
  if (const int errors = watch->errors; errors > 0) {
    problems << errors << " error" << (errors == 1 ? " was" : "s were") << " logged; the first: " << watch->firstError
             << "\n";
    ok = false;
  }
  return ok ? 0 : kFailed;
}
