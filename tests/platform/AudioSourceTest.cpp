/*
 * Plays clips through AudioSource and compares what the source reports with the voices its backend
 * holds. The fixture installs the silent backend, gives one source a half-second clip, and lets a
 * test alternate source calls with Frames, which moves the clock on by whole frames. The checks
 * therefore depend on frame counts and never on real waiting. The later tests leave the fixture:
 * they install an audio system without a usable device, open the mixer library directly, and run
 * many sources on SDL's own backend.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "AudioTestClips.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Audio/MixerLibrary.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Platform/Audio/SdlAudioBackend.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "TestSupport.h"

using namespace Platform;
using namespace audiotest;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The silent backend on the manual clock: one frame is 1/60 s, so a clip of 0.5 s lasts 30 frames.
class AudioSources : public EngineTest {
 protected:
  // Members are initialised in the order they are declared, so the audio system is in place before
  // the source is created, and its backend can be taken by the next line.
  AudioSystem* audio = AudioSystem::Install(engine, AudioSystem::Output::Null);
  // A dynamic_cast to a reference throws when the type does not match, so a test cannot run on
  // another backend by mistake.
  NullAudioBackend& voices = dynamic_cast<NullAudioBackend&>(audio->backend());
  std::shared_ptr<AudioClip> halfSecond = AudioClip::FromBytes("half", WavOfSeconds(0.5));
  GameObject* player = GameObject::Create("player");
  AudioSource* source = player->AddComponent<AudioSource>();

  void SetUp() override { source->SetClip(halfSecond); }
};

TEST_F(AudioSources, AClipPlaysForItsLengthInRealTimeThenStops) {
  // Scale 0 freezes scaled time, yet the same frame counts are expected, so playback must follow
  // the unscaled clock. The second pass also shows that a source that ran out can be played again.
  for (const float scale : {1.0f, 0.0f}) {
    Time::SetTimeScale(scale);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(voices.VoiceCount(), 1);
    // 29 frames are 0.483 s, one frame short of the clip's 0.5 s, which pins the end to exactly
    // the 30th frame.
    Frames(29);
    EXPECT_TRUE(source->isPlaying()) << "time scale " << scale;
    EXPECT_NEAR(source->time(), 29 * kFrame, 1e-5);
    Frames(1);
    EXPECT_FALSE(source->isPlaying()) << "time scale " << scale << ": the clip is over after 30 frames";
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(voices.VoiceCount(), 0);
    EXPECT_EQ(audio->SourceCount(), 0u);
  }
}

TEST_F(AudioSources, ASoundStartedDuringAFrameCountsFromThatFramesEnd) {
  // Calls Play from inside a frame's Update, whereas the other tests call it between frames. Of
  // the 30 frames run here 29 count, so the time is 29/60 s and the clip ends with the 31st.
  struct Starter : Component {
    AudioSource* target = nullptr;
    void Update() override {
      if (Time::frameCount() == 1) target->Play();
    }
  };
  player->AddComponent<Starter>()->target = source;
  Frames(30);
  EXPECT_TRUE(source->isPlaying()) << "frame 1 came before the start and does not count";
  EXPECT_NEAR(source->time(), 29 * kFrame, 1e-5);
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSources, ALoopWrapsAndKeepsOneVoice) {
  source->SetLoop(true);
  source->Play();
  // 45 frames are 0.75 s, one and a half clip lengths, which leaves 0.25 s after the wrap.
  Frames(45);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.25f, 1e-5);
  // Now 60 frames, or 1.0 s, have passed, exactly two lengths. A position falling just short of
  // the wrap would read close to 0.5 instead of 0.
  Frames(15);
  EXPECT_NEAR(source->time(), 0.0f, 1e-5);
  ASSERT_EQ(voices.VoiceCount(), 1);
  EXPECT_TRUE(voices.voices()[0].loop);
  // Switching the loop off lets the clip end at its length.
  source->SetLoop(false);
  EXPECT_EQ(voices.VoiceCount(), 1);
  Frames(30);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSources, PauseHoldsThePositionAndUnPauseGoesOn) {
  source->Play();
  Frames(12);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  // Here at() throws if the voice is gone, so a pause that dropped its voice fails the test
  // instead of reading past the list.
  EXPECT_TRUE(voices.voices().at(0).paused);
  // 100 frames are far longer than the clip, so a pause that let time run on would be noticed. The
  // position has to stay at 12/60 = 0.2 s.
  Frames(100);
  EXPECT_NEAR(source->time(), 0.2f, 1e-5);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(voices.voices().at(0).paused);
  Frames(17);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying()) << "12 + 18 frames make the clip's 0.5 s";
  // Play on a paused source resumes it too.
  source->Play();
  Frames(6);
  source->Pause();
  source->Play();
  // 6 frames are 0.1 s. Keeping that time is what tells a resume from a restart, which would read
  // 0.
  EXPECT_NEAR(source->time(), 0.1f, 1e-5);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSources, StopRewindsAndPlayStartsAgain) {
  source->Play();
  Frames(20);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  EXPECT_EQ(voices.VoiceCount(), 0);
  // These idle frames would shorten the replay if a stopped source went on counting.
  Frames(5);
  source->Play();
  Frames(29);
  EXPECT_TRUE(source->isPlaying()) << "a replay runs the whole clip again";
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
  // Play while playing starts over.
  source->Play();
  Frames(20);
  source->Play();
  EXPECT_EQ(source->time(), 0.0f);
  // The restart replaces the running voice; a second one layered over it would make the count 2.
  EXPECT_EQ(voices.VoiceCount(), 1);
}

TEST_F(AudioSources, TheTimeCanBeMovedAndTheSoundGoesOnFromThere) {
  source->Play();
  Frames(3);
  // Jumps from 0.05 s to 0.4 s. The remaining 0.1 s are 6 frames, checked as 5 and then 1.
  source->SetTime(0.4f);
  ASSERT_EQ(voices.VoiceCount(), 1);
  EXPECT_NEAR(voices.voices()[0].offset, 0.4, 1e-6) << "the voice starts again at the new position";
  Frames(5);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying()) << "0.1 s were left";
  // Out of range is clamped; set while stopped, the next Play starts there.
  source->SetTime(-3);
  EXPECT_EQ(source->time(), 0.0f);
  source->SetTime(0.25f);
  source->Play();
  EXPECT_NEAR(voices.voices().at(0).offset, 0.25, 1e-6);
  // Past the end, the time is clamped to the clip's length of 0.5 s and does not wrap. The next
  // frame then finds the clip over.
  source->SetTime(9);
  EXPECT_NEAR(source->time(), 0.5f, 1e-6);
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSources, DeactivatingOrDestroyingTheObjectStopsTheSound) {
  source->Play();
  Frames(10);
  player->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(voices.VoiceCount(), 0);
  // A pooled object handed out again plays from the start; reactivating alone plays nothing.
  player->SetActive(true);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  // 10 frames had been played before the deactivation, so a source that kept its old position
  // would end after 20 frames and fail here.
  Frames(29);
  EXPECT_TRUE(source->isPlaying());

  Destroy(player);
  Frames(1);
  EXPECT_EQ(voices.VoiceCount(), 0);
  EXPECT_EQ(audio->SourceCount(), 0u);
}

TEST_F(AudioSources, AnInactiveSourceDoesNotPlay) {
  player->SetActive(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(voices.VoiceCount(), 0);
  // The object is made active again first, so that the disabled component alone is what keeps the
  // next Play silent.
  player->SetActive(true);
  source->SetEnabled(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSources, VolumeAndMuteShapeTheVoiceWithoutStoppingIt) {
  // Volumes are held to the range 0 to 1: 1.7 becomes 1 here, and -1 becomes 0 further down.
  source->SetVolume(1.7f);
  EXPECT_EQ(source->volume(), 1.0f);
  source->SetVolume(0.4f);
  source->Play();
  EXPECT_FLOAT_EQ(voices.voices().at(0).volume, 0.4f);
  // Muting sets the voice's volume to 0 but keeps the voice, which is why the position goes on
  // moving.
  source->SetMute(true);
  EXPECT_FLOAT_EQ(voices.voices().at(0).volume, 0.0f);
  Frames(10);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 10 * kFrame, 1e-5) << "a muted source keeps time";
  source->SetMute(false);
  source->SetVolume(-1);
  EXPECT_EQ(source->volume(), 0.0f);
  source->SetVolume(0.8f);
  EXPECT_FLOAT_EQ(voices.voices().at(0).volume, 0.8f);
}

TEST_F(AudioSources, ANewClipStopsTheOneThatPlays) {
  source->Play();
  Frames(5);
  source->SetClip(AudioClip::FromBytes("other", WavOfSeconds(1)));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  source->Play();
  // The new clip lasts 1 s, or 60 frames, so the end now follows its length and not the old half
  // second.
  Frames(59);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSources, ManySourcesKeepTheirOwnTime) {
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 5; ++i) {
    auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
    s->SetClip(AudioClip::FromBytes("c", WavOfSeconds(0.1 * (i + 1))));  // 6, 12, ... 30 frames
    s->Play();
    sources.push_back(s);
  }
  for (int i = 0; i < 5; ++i) {
    Frames(6);
    // After round i, (i + 1) * 6 frames have passed and sources 0 to i are done. After 12 frames,
    // for example, sources 0 and 1 have ended while 2, 3 and 4 still play.
    for (int j = 0; j < 5; ++j) EXPECT_EQ(sources[j]->isPlaying(), j > i) << "after " << (i + 1) * 6 << " frames";
  }
  EXPECT_EQ(voices.VoiceCount(), 0);
}

TEST(AudioSystemInstall, WithoutADeviceItFallsBackToSilenceWithOneLine) {
  // The recorder exists before the engine, so it catches what is logged during the installation.
  LogRecorder log;
  Engine engine;
  // A driver name that does not exist makes opening the device fail even on a machine that has
  // sound hardware.
  AudioSystem* audio = AudioSystem::Install(engine, AudioSystem::Output::Device, "no-such-driver");
  ASSERT_TRUE(audio);
  EXPECT_FALSE(audio->hasDevice());
  EXPECT_EQ(AudioSystem::Install(engine), audio) << "one audio system per engine";
  ASSERT_EQ(log.lines().size(), 1u);
  // rfind with position 0 matches just at the start of the line, so this is a starts-with check
  // that leaves the rest of the text free.
  EXPECT_EQ(log.lines()[0].rfind("No audio device, the game plays silently", 0), 0u) << log.lines()[0];
  EXPECT_TRUE(log.errors().empty());
}

TEST(MixerLibraryTest, AMixerThatCannotBeLoadedIsOneClearError) {
  struct Case {
    const char* library;
    const char* says;
  };
  const Case cases[] = {
      {"libno-such-mixer.so.0", "SDL_mixer (libno-such-mixer.so.0) cannot be loaded: "},
      // A real library, but not the mixer.
      {"libSDL2-2.0.so.0", "SDL_mixer (libSDL2-2.0.so.0) has no Mix_Init"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library);
    LogRecorder log;
    std::string error;
    // The reason must arrive twice: in the caller's string and as one logged error.
    EXPECT_FALSE(Platform::MixerLibrary::Open(c.library, error));
    EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find(c.says), std::string::npos) << log.errors()[0];
  }
  std::string error;
  EXPECT_TRUE(Platform::MixerLibrary::Load(error)) << error;
}

// SDL's silent "dummy" driver runs the real mixer without sound hardware.
TEST(AudioDevice, EveryPlayingSourceHasAMixerChannelOfItsOwn) {
  LogRecorder log;
  Engine engine;
  HeadlessHost host(engine);
  AudioSystem* audio = AudioSystem::Install(engine, AudioSystem::Output::Device, "dummy");
  // The pointer cast gives null when the system fell back to the silent backend, and the test is
  // then skipped rather than failed.
  auto* device = dynamic_cast<SdlAudioBackend*>(&audio->backend());
  if (!device) GTEST_SKIP() << "SDL has no dummy audio driver here";
  auto clip = AudioClip::FromBytes("tone", WavOfSeconds(0.5));
  const int firstChannels = device->ChannelCount();

  std::vector<AudioSource*> sources;
  // Three sources more than the initial channels force the backend to add some, whatever number it
  // starts with.
  for (int i = 0; i < firstChannels + 3; ++i) {
    auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
    s->SetClip(clip);
    s->Play();
    sources.push_back(s);
  }
  EXPECT_GT(device->ChannelCount(), firstChannels) << "the channels grow when all are taken";
  EXPECT_EQ(device->VoiceCount(), firstChannels + 3);

  // A loop started part-way in, a pause and a volume change keep their channels.
  sources[0]->SetLoop(true);
  sources[0]->SetTime(0.3f);
  sources[1]->Pause();
  sources[2]->SetVolume(0.3f);
  EXPECT_EQ(device->VoiceCount(), firstChannels + 3);

  sources[3]->Stop();
  EXPECT_EQ(device->VoiceCount(), firstChannels + 2);
  // 30 frames are 0.5 s, so the one-shot clips run out. Source 0 loops, source 1 is paused and
  // source 3 was stopped already, which leaves two voices.
  host.RunFrames(30);
  EXPECT_TRUE(sources[0]->isPlaying());
  EXPECT_TRUE(sources[1]->isPaused());
  EXPECT_FALSE(sources[2]->isPlaying());
  EXPECT_EQ(device->VoiceCount(), 2) << "the loop and the paused source";
  // The message after << is evaluated just when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

}  // namespace
