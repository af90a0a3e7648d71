/*
 * Checks small core helpers one at a time: type names, random numbers, logging, build settings,
 * application identifiers and saturating addition. Random numbers and build settings are reached
 * through static calls and keep their state between them, so those tests seed or clear it before
 * they read anything.
 */
#include <limits>
#include <thread>
#include <vector>

#include "Platform/Core/Application.h"
#include "Platform/Core/BuildSettings.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/SaturatingAdd.h"
#include "Platform/Core/TypeName.h"
#include "TempDataFolder.h"
#include "TestSupport.h"

using namespace Platform;

namespace outer::inner {
// Sits two namespaces deep, so the test shows that TypeName drops the whole qualifier and not just
// its first part.
struct Named {};
}  // namespace outer::inner
struct TopLevel {};

TEST(TypeNames, AreTheUnqualifiedClassName) {
  EXPECT_EQ(TypeName<TopLevel>(), "TopLevel");
  EXPECT_EQ(TypeName<outer::inner::Named>(), "Named");
  EXPECT_EQ(TypeName<int>(), "int");
}

TEST(RandomNumbers, TheSameSeedGivesTheSameSequenceWithinRange) {
  // Seeds anew on each call, so a sequence depends on its seed alone and not on earlier draws.
  auto draw = [](uint64_t seed) {
    Random::InitState(seed);
    std::vector<int> values;
    for (int i = 0; i < 200; ++i) values.push_back(Random::Range(1, 6));
    return values;
  };
  const auto first = draw(7);
  EXPECT_EQ(first, draw(7));
  EXPECT_NE(first, draw(8));
  // The int range leaves out its upper end, so Range(1, 6) gives 1 to 5. The float range below may
  // reach both ends.
  for (int value : first) {
    EXPECT_GE(value, 1);
    EXPECT_LT(value, 6);
  }
  // An empty range returns its lower bound.
  EXPECT_EQ(Random::Range(3, 3), 3);
  for (int i = 0; i < 100; ++i) {
    const float f = Random::Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
}

TEST(EngineLog, LinesFromManyThreadsArriveWhole) {
  LogRecorder recorder;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  // Joining first means that no thread is still logging when the lines are read. 8 threads with
  // 200 lines make 1600; a torn or merged line would change the count or the prefix.
  for (auto& thread : threads) thread.join();
  const auto lines = recorder.lines();
  ASSERT_EQ(lines.size(), 1600u);
  for (const auto& line : lines) EXPECT_EQ(line.rfind("thread ", 0), 0u);
}

TEST(BuildSettingsFile, OverridesAndBadFilesAreHandled) {
  LogRecorder recorder;
  const ScratchFolder folder;
  const std::string good = folder.File("settings-good.json");
  const std::string bad = folder.File("settings-bad.json");
  FILE* f = fopen(good.c_str(), "w");
  fputs(R"({"appId":"org.example.test","bannerId":42})", f);
  fclose(f);
  f = fopen(bad.c_str(), "w");
  fputs("{not json", f);
  fclose(f);

  BuildSettings::Clear();
  EXPECT_TRUE(BuildSettings::LoadFile(good));
  EXPECT_EQ(BuildSettings::Get("appId"), "org.example.test");
  EXPECT_EQ(BuildSettings::Get("bannerId", "none"), "none") << "a non-string value is ignored";
  BuildSettings::Set("appId", "org.example.override");
  // Neither failed load may disturb the value set just before.
  EXPECT_FALSE(BuildSettings::LoadFile(bad));
  EXPECT_FALSE(BuildSettings::LoadFile(folder.File("missing.json")));
  EXPECT_EQ(BuildSettings::Get("appId"), "org.example.override");
  // One error each for the non-string value, the malformed file and the missing file.
  EXPECT_EQ(recorder.errors().size(), 3u);
}

TEST(AppIdentifiers, OnlyPackageNamesAreAccepted) {
  for (const char* good : {"org.fruitstack.game", "com.example.app_2", "A.b"})
    EXPECT_TRUE(Platform::Application::IsValidIdentifier(good)) << good;
  // A name needs at least two parts joined by dots, none of them empty or starting with a digit,
  // and no spaces or slashes.
  for (const char* bad :
       {"", "game", "org..game", ".org.game", "org.game.", "org/../../etc", "org.2game", "org.game name", "org.game/x"})
    EXPECT_FALSE(Platform::Application::IsValidIdentifier(bad)) << bad;
}

TEST(SaturatingAdds, StopAtTheEndsOfTheIntRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    int a, b, sum;
  };
  // Opposite ends add up to exactly -1 and must not be clamped. kMax - 1 + 2 is the smallest step
  // past the top, where plain int addition would overflow.
  for (const Case& c : std::vector<Case>{{2, 3, 5},
                                         {kMax - 1, 1, kMax},
                                         {kMax - 1, 2, kMax},
                                         {kMax, kMax, kMax},
                                         {kMin + 1, -1, kMin},
                                         {kMin, -5, kMin},
                                         {kMax, kMin, -1},
                                         {kMin, kMax, -1}}) {
    EXPECT_EQ(Platform::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
  }
}
