/*
 * Tests how sound bytes become a clip: WAV and Ogg Vorbis data are built in memory, decoded, and
 * compared by layout and length. Broken variants are made by changing or cutting bytes of good
 * data at known offsets, and must give no clip and one error. The remaining tests cover the
 * decoder that bundles use and a weak reference to a clip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioTestClips.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/AssetTypeRegistry.h"
#include "Platform/Core/WeakRef.h"
#include "TestSupport.h"

using namespace Platform;
using namespace audiotest;

namespace {

struct WavCase {
  const char* what;
  WavLayout layout;
  int64_t samples;
  double seconds;
};

// Takes the layout by value, so the change applies to a copy and a case can be written as one
// expression. Only lambdas that capture nothing convert to the function pointer.
WavLayout With(WavLayout s, void (*change)(WavLayout&)) {
  change(s);
  return s;
}

TEST(AudioClipDecode, AWavGivesItsLayoutAndLength) {
  // Samples are counted per channel, so length is samples divided by frequency: 11025 stereo
  // samples at 22050 Hz last 0.5 seconds, not 0.25.
  const std::vector<WavCase> cases = {
      {"mono 16-bit", Layout(44100, 1, 22050), 22050, 0.5},
      {"stereo 16-bit", Layout(22050, 2, 11025), 11025, 0.5},
      {"one second at 48 kHz", Layout(48000, 1, 48000), 48000, 1.0},
      {"32-bit float", With(Layout(44100, 2, 4410), [](WavLayout& s) { s.format = 3, s.bits = 32; }), 4410, 0.1},
      {"an odd-sized chunk before the format", With(Layout(8000, 1, 4000), [](WavLayout& s) { s.extraChunk = true; }),
       4000, 0.5},
      {"sample data cut short counts what is there",
       With(Layout(44100, 1, 4410), [](WavLayout& s) { s.missingFrames = 100000; }), 4410, 0.1},
  };
  LogRecorder log;
  for (const WavCase& c : cases) {
    auto clip = AudioClip::FromBytes("tone", MakeWav(c.layout));
    ASSERT_TRUE(clip) << c.what;
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->encoding(), AudioClip::Encoding::Wav) << c.what;
    EXPECT_EQ(clip->frequency(), c.layout.frequency) << c.what;
    EXPECT_EQ(clip->channels(), c.layout.channels) << c.what;
    EXPECT_EQ(clip->samples(), c.samples) << c.what;
    EXPECT_NEAR(clip->length(), c.seconds, 1e-6) << c.what;
  }
  EXPECT_TRUE(log.errors().empty());
}

TEST(AudioClipDecode, AnOggVorbisLengthComesFromItsLastPage) {
  // 132300 samples at 44100 Hz make three seconds.
  auto clip = AudioClip::FromBytes("music", MakeOggVorbis(44100, 2, 44100 * 3));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->encoding(), AudioClip::Encoding::OggVorbis);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 44100);
  EXPECT_NEAR(clip->length(), 3.0, 1e-6);
}

TEST(AudioClipDecode, BytesThatAreNoSoundGiveNoClipAndAnErrorNamingIt) {
  const Bytes wav = WavOfSeconds(0.1);
  Bytes noFormat = wav;
  std::copy_n("junk", 4, noFormat.begin() + 12);  // the format chunk loses its name
  Bytes noChannels = MakeWav(Layout(44100, 1, 100));
  // The channel count is a little-endian 16-bit number at offset 22, so clearing its low byte
  // turns one channel into none.
  noChannels[22] = 0;
  // The format chunk's fields run from byte 20 to 35, so 30 bytes end in the middle of them.
  Bytes headerCut(wav.begin(), wav.begin() + 30);
  Bytes notVorbis = MakeOggVorbis(44100, 1, 1000);
  notVorbis[29] = 'X';  // "vorbis" spelt otherwise
  Bytes oggWithoutLength;
  {
    const Bytes full = MakeOggVorbis(44100, 1, 1000);
    // The first page is a 28-byte page header and the 30-byte Vorbis identification packet, 58 in
    // all. No later page is left to tell the length.
    oggWithoutLength.assign(full.begin(), full.begin() + 58);  // the header page alone
  }
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"nothing", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"a WAV without its format chunk", noFormat},
      {"a WAV of no channels", noChannels},
      {"a WAV cut inside its header", headerCut},
      {"an Ogg file of another codec", notVorbis},
      {"an Ogg Vorbis file without audio pages", oggWithoutLength},
  };
  for (const auto& [what, bytes] : cases) {
    LogRecorder log;
    EXPECT_FALSE(AudioClip::FromBytes("broken", bytes)) << what;
    ASSERT_EQ(log.errors().size(), 1u) << what;
    EXPECT_EQ(log.errors()[0].rfind("AudioClip 'broken' cannot be read: ", 0), 0u) << log.errors()[0];
  }
}

TEST(AudioClipDecode, BundlesReadSoundEntriesAsClips) {
  AudioClip::RegisterAssetType();
  // Registering a second time must do no harm: both extensions still lead to the clip type.
  AudioClip::RegisterAssetType();
  for (const char* extension : {"wav", "ogg"}) {
    auto decoder = AssetTypeRegistry::ForExtension(extension);
    ASSERT_TRUE(decoder);
    EXPECT_EQ(decoder->type, AssetType::Of<AudioClip>()) << extension;
  }
  AssetData data;
  data.name = "xiu";
  data.entry = "xiu.wav";
  data.extension = "wav";
  data.bytes = WavOfSeconds(0.25);
  // Calls the decoder directly, without a bundle. The clip takes its name from the name field, not
  // from the entry with its extension.
  auto clip = std::dynamic_pointer_cast<AudioClip>(AssetTypeRegistry::Find(typeid(AudioClip))->decode(data));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "xiu");
  EXPECT_NEAR(clip->length(), 0.25, 1e-6);
}

TEST(AudioClipDecode, AWeakRefEmptiesWhenTheLastUserLetsGo) {
  auto clip = AudioClip::FromBytes("pop", WavOfSeconds(0.2));
  // The reference does not own the clip, so letting go of the one shared pointer destroys it and
  // the reference must notice.
  WeakRef<AudioClip> ref(clip.get());
  EXPECT_TRUE(ref);
  clip.reset();
  EXPECT_FALSE(ref);
}

}  // namespace
