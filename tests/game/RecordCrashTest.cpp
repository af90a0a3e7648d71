// The player's record survives the app being killed at any moment of a save, the first one that
// makes the store included: the store then holds the record of the last save that completed, or
// of the one that was running, never a mix, and is never taken for damaged.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "Platform/Prefs/PlayerPrefs.h"
#include "Scripts/Game/Data/PlayerGeneralData.h"
#include "Scripts/Game/Data/RecordToJson.h"
#include "TempDataFolder.h"
#include "TestSupport.h"

namespace {

// Record number k: every field, and the size and content of both boards, follow from k.
PlayerGeneralData MakeRecord(int k) {
  PlayerGeneralData r;
  r.isLoadOldData = k % 2 == 1;
  r.backgroundid = k % 11;
  r.themeid = k % 10;
  r.bestscore = k;
  r.watermelonnum = k * 3;
  r.curGameScore = k * 7;
  r.normalGameScore = k * 11;
  r.challengeGameScore = -k;
  r.shakepropnum = k % 50;
  for (size_t i = 0; i < r.themeLockList.size(); ++i) r.themeLockList[i] = ((k >> i) & 1) != 0;
  for (size_t i = 0; i < r.bgLockList.size(); ++i) r.bgLockList[i] = (((k * 7) >> i) & 1) != 0;
  const auto board = [k](int size, int salt) {
    std::vector<FruitForceState> fruits;
    for (int i = 0; i < size; ++i) {
      FruitForceState f;
      f.fruitId = static_cast<E_FruitId>((k + i + salt) % 11 + 1);
      f.order = k * 100 + i;
      f.fruitPositionX = static_cast<float>(k) * 0.5f + static_cast<float>(i);
      f.fruitPositionY = -0.25f * static_cast<float>(i + salt);
      f.fruitRotarion = static_cast<float>((k + i) % 360);
      f.velocityX = static_cast<float>(k % 97) * 0.125f;
      f.velocityY = -static_cast<float>(i);
      f.angularVelocity = static_cast<float>(k - i);
      fruits.push_back(f);
    }
    return fruits;
  };
  r.fruitForceStates = board((k * 7919) % 61, 0);
  r.fruitChallengeForceStates = board((k * 31) % 23, 5);
  r.newFruitId = static_cast<E_FruitId>(k % 12);
  r.newFruitChallengeId = static_cast<E_FruitId>((k * 5) % 12);
  r.isLoadGuide = k % 3 == 0;
  r.isMusic = k % 5 != 0;
  r.isSound = k % 7 != 0;
  r.isShake = k % 2 == 0;
  r.seeswaAngle = static_cast<float>(k) * 0.125f;
  r.seeswaAngularVelocity = -static_cast<float>(k) * 0.5f;
  r.hassavedata = k % 4 == 0;
  return r;
}

// The child: saves records first, first + 1, ... until it is killed, reporting each save that
// returned.
[[noreturn]] void SaveForever(int first, int report) {
  for (int k = first;; ++k) {
    MakeRecord(k).Save();
    if (write(report, &k, sizeof k) != sizeof k) _exit(3);
  }
}

// Reads reports until `count` have come (or none comes for `timeoutMs`), then whatever else is
// there; the last k read, or `none`.
int ReadReports(int fd, int count, int timeoutMs, int none) {
  int last = none;
  pollfd waiting{fd, POLLIN, 0};
  for (int got = 0; poll(&waiting, 1, got < count ? timeoutMs : 0) > 0; ++got) {
    int k = 0;
    if (read(fd, &k, sizeof k) != sizeof k) break;
    last = k;
  }
  return last;
}

TEST(RecordCrashSafety, AKilledSaveLeavesTheOldRecordOrTheNewOneNeverAMix) {
  TempDataFolder folder;
  folder.Use();
  LogRecorder log;
  std::mt19937 random(20240601);
  constexpr int kRounds = 200;
  int stored = 0;  // the record the store holds; 0 before any save
  int roundsWithSeveralSaves = 0;
  for (int round = 0; round < kRounds; ++round) {
    Platform::PlayerPrefs::Close();  // no open connection crosses the fork
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(reports[0]);
      SaveForever(stored + 1, reports[1]);
    }
    close(reports[1]);
    // Most rounds kill after one to three saves, at a random moment of the next; some kill while
    // the child is still opening the store.
    const bool early = round % 4 == 0;
    const int saves = early ? 0 : std::uniform_int_distribution<int>(1, 3)(random);
    // The wait only guards against a child that hangs; a busy machine never comes near it.
    int reported = ReadReports(reports[0], saves, 120000, stored);
    usleep(std::uniform_int_distribution<useconds_t>(0, 2000)(random));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
    reported = ReadReports(reports[0], 0, 0, reported);
    close(reports[0]);

    const size_t errorsBefore = log.errors().size();
    PlayerGeneralData loaded;
    loaded.Load();
    ASSERT_EQ(log.errors().size(), errorsBefore) << "round " << round << ": " << log.errors().back();
    const int k = loaded.bestscore;
    // A save that returned is durable; the one running at the kill may or may not have landed.
    ASSERT_TRUE(k == reported || k == reported + 1)
        << "round " << round << ": loaded " << k << ", reported " << reported;
    ASSERT_EQ(RecordToJson(loaded), RecordToJson(k == 0 ? PlayerGeneralData() : MakeRecord(k)))
        << "round " << round << ": record " << k << " is not whole";
    roundsWithSeveralSaves += k > stored + 1;
    stored = k;
  }
  EXPECT_GT(stored, kRounds) << "the child saved in most rounds";
  EXPECT_GT(roundsWithSeveralSaves, kRounds / 4) << "kills landed after several saves, with boards of other sizes";
}

TEST(RecordCrashSafety, AKillWhileTheStoreIsMadeLeavesNoRecordOrAWholeOneNeverADamagedStore) {
  // The store is made on the first save of a new player. Kills at random moments of it, each on a
  // new folder; most land inside the making on any machine, idle or busy.
  LogRecorder log;
  std::mt19937 random(20261226);
  constexpr int kRounds = 80;
  for (int round = 0; round < kRounds; ++round) {
    TempDataFolder folder;
    folder.Use();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      MakeRecord(5).Save();
      pause();
      _exit(0);
    }
    usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    PlayerGeneralData loaded;
    loaded.Load();
    ASSERT_TRUE(log.errors().empty()) << "round " << round << ": " << log.errors().back();
    ASSERT_TRUE(RecordToJson(loaded) == RecordToJson(PlayerGeneralData()) ||
                RecordToJson(loaded) == RecordToJson(MakeRecord(5)))
        << "round " << round << ": no record or the whole one";
    Platform::PlayerPrefs::Close();
  }
}

}  // namespace
