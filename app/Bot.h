#pragma once
#include <cstdint>
#include <iosfwd>
#include <random>
#include <string>

#include "Scripts/Game/Data/E_FruitId.h"

namespace Platform {
class HeadlessHost;
}  // namespace Platform

class FruitItem;

// Plays classic games to a loss as a player would: the lobby's classic button, the finger on the
// play field (press, slide, release at a screen position), the fail panel's restart button. It
// only watches the game to choose where to drop and to count what happened, and prints one JSON
// line per game:
//   {"game":i,"score":..,"drops":..,"merges":..,"largest":"Fruit_k","seconds":..}
// A game that outlasts the game-time cap, a screen that never comes, or any error in the log
// makes the run fail (exit code 1): the bot is a soak test.
class Bot {
 public:
  // `echoLog` passes the log's lines to the problems stream (when no log file takes them).
  Bot(int games, uint64_t seed, bool echoLog);
  ~Bot();

  // Plays the games from the start of the app; returns the process exit code. Problems are
  // written to `problems` (one line each).
  int Run(Platform::HeadlessHost& host, std::ostream& out, std::ostream& problems);

  // Game time a game may last before it counts as never ending.
  static constexpr double kGameCapSeconds = 30 * 60;
  static constexpr int kFailed = 1;

 private:
  struct Game {
    int drops = 0;
    int merges = 0;
    E_FruitId largest = E_FruitId::None;
  };

  // Runs frames until `ready` holds or `seconds` of game time have passed; false on time-out.
  template <class Ready>
  bool RunUntil(Platform::HeadlessHost& host, double seconds, Ready ready);
  bool EnterClassicGame(Platform::HeadlessHost& host, std::ostream& problems);
  // Plays one game from its first fruit to the fail panel; false when it did not end in time.
  bool PlayToLoss(Platform::HeadlessHost& host, int index, std::ostream& out, std::ostream& problems);
  // One drop of the waiting fruit; true when the fruit left the spawn point.
  bool Drop(Platform::HeadlessHost& host);
  // Where to drop the waiting fruit, in canvas units from the canvas centre.
  float ChooseX(const FruitItem& waiting);
  // A merge's new fruit: counted when it is on the board (the guide's demo fruits are not).
  void OnAddFruit(FruitItem* item);
  void Note(E_FruitId id);

  int games_;
  bool echoLog_;
  // The bot's own stream (aim jitter), apart from the game's.
  std::mt19937_64 random_;
  Game game_;
};
