/*
 * Checks background music and sound effects on an audio system without real output, with WAV clips
 * generated and packed for each test. Music plays on one lasting object, while effects borrow
 * players from PoolMgr and give them back when the clip is over. The fixture counts bundle
 * openings and players made, so tests can see that nothing was loaded or that a player was reused.
 * Time advances only through Frames and Seconds.
 */
#include <string>
#include <vector>

#include "AudioTestClips.h"
#include "BundleBuilder.h"
#include "Platform/Assets/AssetBundle.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"
#include "Scripts/Framework/Music/MusicMgr.h"
#include "Scripts/Framework/Music/SoundObj.h"
#include "Scripts/Framework/Pool/PoolMgr.h"
#include "Scripts/Framework/Pool/PoolObj.h"
#include "TestSupport.h"

namespace {

using Platform::AudioSource;

std::string Wav(double seconds) {
  const audiotest::Bytes bytes = audiotest::WavOfSeconds(seconds);
  return std::string(bytes.begin(), bytes.end());
}

class Music : public EngineTest {
 protected:
  Music() {
    Platform::AudioClip::RegisterAssetType();
    Platform::AudioSystem::Install(engine, Platform::AudioSystem::Output::Null);
    // These clips last 0.5 s, a length that the timing of the effect tests relies on. The clip
    // named long lasts 10 s for the position queries.
    for (const char* name : {"bgm1", "hecheng1", "hecheng2"})
      bundles.File("audiomusic", std::string(name) + ".wav", Wav(0.5));
    bundles.File("audiomusic", "long.wav", Wav(10));
    bundles.Pack();
    Platform::AssetBundle::SetOpenListener([this](const std::string&) { ++opens; });
    // Effect players as the built-in template makes them.
    PoolTemplateSource source;
    source.instantiateBuiltIn = [this](const std::string&) {
      Platform::GameObject* object = Platform::GameObject::Create("SoundObj");
      object->AddComponent<AudioSource>();
      object->AddComponent<SoundObj>();
      object->AddComponent<PoolObj>()->maxNum = 10;
      // Counts players that are newly built. One taken back from the pool does not come through
      // here.
      ++made;
      return object;
    };
    PoolMgr::Instance()->SetTemplateSource(source);
    // The switches are read through lambdas, so a test can change musicOn or soundOn after the
    // fixture is built.
    MusicMgr::Instance()->SetSwitches([this] { return musicOn; }, [this] { return soundOn; });
  }
  ~Music() override { Platform::AssetBundle::SetOpenListener(nullptr); }

  // The clip names of the effect players in use now.
  std::vector<std::string> Playing() {
    std::vector<std::string> names;
    // Both the persistent and the active scene are searched, so a player is found in either one.
    std::vector<Platform::GameObject*> roots = engine.world().RootObjects(Platform::kPersistentScene);
    for (Platform::GameObject* root : engine.world().RootObjects(engine.world().activeSceneHandle()))
      roots.push_back(root);
    for (Platform::GameObject* root : roots) {
      std::vector<SoundObj*> sounds;
      root->GetComponentsInChildren(sounds);
      for (SoundObj* sound : sounds)
        if (AudioSource* player = sound->audioSource.Get(); player && player->isPlaying())
          names.push_back(player->clip()->name());
    }
    return names;
  }

  BundleBuilder bundles;
  MusicMgr& music = *MusicMgr::Instance();
  bool musicOn = true;
  bool soundOn = true;
  int opens = 0;
  int made = 0;
};

TEST_F(Music, MusicOffMakesNoPlayerAndLoadsNothing) {
  musicOn = false;
  music.PlayBgMusic("bgm1");
  music.StopBgMusic();  // before any music: nothing to stop
  Frames(3);
  // With music off, not even the player object is made, so switching off costs no loading.
  EXPECT_EQ(Platform::GameObject::Find("BKMusic"), nullptr);
  EXPECT_EQ(opens, 0);
}

TEST_F(Music, MusicLoadsOnALaterFrameAndLoopsOnAPlayerThatSurvives) {
  music.PlayBgMusic("bgm1");
  AudioSource* player = music.MusicPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->gameObject()->name(), "BKMusic");
  EXPECT_FALSE(player->isPlaying()) << "the clip arrives on a later frame";
  Frames(3);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_TRUE(player->loop());
  EXPECT_EQ(player->gameObject()->sceneHandle(), Platform::kPersistentScene);
}

TEST_F(Music, MergeSoundsAlternateAcrossCalls) {
  std::vector<std::string> heard;
  for (int i = 0; i < 3; ++i) {
    music.PlayFruitMusic();
    const auto playing = Playing();
    ASSERT_FALSE(playing.empty());
    heard.push_back(playing.back());
    // Outlasts the 0.5 s clip, so the last effect is over before the next call and Playing shows
    // only the new one.
    Seconds(1);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"hecheng1", "hecheng2", "hecheng1"}));
}

TEST_F(Music, AnEffectParksItsPlayerAfterItsLengthInGameTime) {
  Platform::GameObject* player = nullptr;
  music.PlaySound("hecheng1", false, true, true, [&](AudioSource* source) { player = source->gameObject(); });
  ASSERT_NE(player, nullptr) << "synchronous: handed over before the call returns";
  ASSERT_EQ(Playing().size(), 1u);
  // At time scale 0 the two seconds that follow are not game time, though they are four times the
  // clip's length.
  Platform::Time::SetTimeScale(0);
  Seconds(2);
  EXPECT_TRUE(player->activeSelf()) << "the game is paused: the player stays in use";
  Platform::Time::SetTimeScale(1);
  // The half second must still be running after 29 frames and be over after 31, which fits frames
  // of a sixtieth of a second.
  Frames(29);
  EXPECT_TRUE(player->activeSelf());
  Frames(2);
  EXPECT_FALSE(player->activeSelf()) << "parked after 0.5 s of game time";
  music.PlaySound("hecheng2");
  EXPECT_EQ(made, 1) << "the parked player is used again";
}

TEST_F(Music, SoundOffTakesNoPlayer) {
  soundOn = false;
  music.PlaySound("hecheng1");
  Frames(2);
  // The switch is checked before a player is taken from the pool, so none is made and no bundle is
  // opened.
  EXPECT_EQ(made, 0);
  EXPECT_EQ(opens, 0);
}

TEST_F(Music, AMissingClipParksThePlayerAtOnce) {
  Platform::GameObject* player = nullptr;
  // The callback still gets its player although the clip does not exist. The player is then
  // parked, so a wrong name does not keep it in use.
  music.PlaySound("nothing-like-it", false, true, true, [&](AudioSource* source) { player = source->gameObject(); });
  Frames(2);
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(player->activeSelf());
}

TEST_F(Music, PlayPositionQueriesAndRewind) {
  EXPECT_TRUE(music.IsMusicEnd()) << "no player yet";
  EXPECT_EQ(music.GetMusicLeftTime(), 0.0f);
  music.PlayBgMusic("long");
  // Lets the clip arrive and start first, so that the three seconds below are playing time.
  Frames(2);
  Seconds(3);
  // Read once and reused, so the check of the remaining time does not depend on how exactly the
  // position hits 3 s.
  const float position = music.GetMusicPlayTime();
  EXPECT_NEAR(position, 3.0f, 0.05f);
  EXPECT_NEAR(music.GetMusicLeftTime(), 10.0f - position, 1e-4f);
  EXPECT_FALSE(music.IsMusicEnd());
  // About 7 s are left, which is less than the offset of 8.
  EXPECT_TRUE(music.IsMusicEnd(8.0f)) << "within the offset of the end";
  music.ReduceBgMusicTime(5);
  // Going back 5 s from about 3 s would give a negative position, so it stops at 0.
  EXPECT_EQ(music.MusicPlayer()->time(), 0.0f);
  EXPECT_TRUE(music.IsMusicEnd()) << "a position of 0 counts as ended";
}

}  // namespace
