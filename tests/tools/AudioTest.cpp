#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tools/contentgen/AudioCatalog.h"
#include "tools/contentgen/Effects.h"
#include "tools/contentgen/MusicComposer.h"
#include "tools/contentgen/NoteSequence.h"
#include "tools/contentgen/WavWriter.h"

using namespace ContentGen;

namespace {

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

// Mono view of a buffer: the mean of its channels.
double Mono(const AudioBuffer& a, size_t frame) {
  double sum = 0;
  for (int c = 0; c < a.Channels(); ++c) sum += a.At(frame, c);
  return sum / a.Channels();
}

}  // namespace

TEST(Wav, HeaderDescribesSixteenBitPcmAndOverloadsClampInsteadOfWrapping) {
  AudioBuffer audio(22050, 2, 0.01);
  audio.At(0, 0) = 1.5f;  // past full scale
  audio.At(0, 1) = -1.5f;
  audio.At(1, 0) = 0.5f;
  const std::vector<uint8_t> bytes = WavWriter::Encode(audio);
  ASSERT_EQ(bytes.size(), 44 + audio.Frames() * 4);
  EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
  EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(U32(bytes, 16), 16u);
  EXPECT_EQ(U16(bytes, 20), 1);  // PCM
  EXPECT_EQ(U16(bytes, 22), 2);
  EXPECT_EQ(U32(bytes, 24), 22050u);
  EXPECT_EQ(U32(bytes, 28), 22050u * 4);
  EXPECT_EQ(U16(bytes, 32), 4);
  EXPECT_EQ(U16(bytes, 34), 16);
  EXPECT_EQ(std::memcmp(bytes.data() + 36, "data", 4), 0);
  EXPECT_EQ(U32(bytes, 40), audio.Frames() * 4);
  EXPECT_EQ(static_cast<int16_t>(U16(bytes, 44)), 32767);
  EXPECT_EQ(static_cast<int16_t>(U16(bytes, 46)), -32767);
  EXPECT_EQ(static_cast<int16_t>(U16(bytes, 48)), 16384);
}

TEST(Music, EveryBarOfTheScoresIsFullAndEveryChordIsKnown) {
  for (const MusicComposer::Score* score : {&MusicComposer::GameScore(), &MusicComposer::LobbyScore()}) {
    std::vector<NoteSequence::Note> notes;
    EXPECT_TRUE(NoteSequence::Parse(score->melody, notes));
    const std::vector<int> bars = NoteSequence::BarLengths(score->melody);
    EXPECT_EQ(bars.size(), score->chords.size());
    for (size_t i = 0; i < bars.size(); ++i) EXPECT_EQ(bars[i], 16) << "bar " << i + 1;
    for (const std::string& chord : score->chords) {
      int root = 0;
      std::vector<int> triad;
      EXPECT_TRUE(MusicComposer::Chord(chord, root, triad)) << chord;
    }
  }
}

TEST(Music, LoopsLastTwentyToFortySecondsAndTheirEndsMeet) {
  for (const AudioCatalog::Clip& clip : AudioCatalog::Clips()) {
    if (!clip.music) continue;
    const AudioBuffer music = clip.make();
    EXPECT_GE(music.Seconds(), 20.0) << clip.name;
    EXPECT_LE(music.Seconds(), 40.0) << clip.name;
    EXPECT_LE(music.Peak(), 0.71f) << clip.name;
    EXPECT_GE(music.Peak(), 0.5f) << clip.name;
    // The step from the last sample to the first is no bigger than the steps around it.
    const size_t n = music.Frames(), window = music.SampleRate() / 20;
    double typical = 0;
    for (size_t i = 1; i < window; ++i) {
      typical = std::max(typical, std::fabs(Mono(music, i) - Mono(music, i - 1)));
      typical = std::max(typical, std::fabs(Mono(music, n - i) - Mono(music, n - i - 1)));
    }
    const double seam = std::fabs(Mono(music, 0) - Mono(music, n - 1));
    EXPECT_LE(seam, typical * 1.5 + 1e-4) << clip.name;
  }
}

TEST(SoundEffects, StartAndEndInSilenceAndNeverClip) {
  for (const AudioCatalog::Clip& clip : AudioCatalog::Clips()) {
    if (clip.music) continue;
    const AudioBuffer sound = clip.make();
    EXPECT_LE(sound.Seconds(), 3.0) << clip.name;
    EXPECT_NEAR(sound.Peak(), 0.708f, 0.01f) << clip.name;
    EXPECT_LT(std::fabs(sound.At(0, 0)), 0.01f) << clip.name;
    EXPECT_LT(std::fabs(sound.At(sound.Frames() - 1, 0)), 0.01f) << clip.name;
  }
}

// Every clip rests at the centre (no DC offset: a mean of a few per cent is a constant push on
// the speaker and a click where the sound starts or stops), and the loops start and end at a zero
// crossing, so the first play starts without a click.
TEST(Audio, ClipsHaveNoDcOffsetAndLoopsStartAndEndNearZero) {
  for (const AudioCatalog::Clip& clip : AudioCatalog::Clips()) {
    const AudioBuffer audio = clip.make();
    const size_t n = audio.Frames();
    for (int c = 0; c < audio.Channels(); ++c) {
      double sum = 0;
      for (size_t f = 0; f < n; ++f) sum += audio.At(f, c);
      EXPECT_LT(std::fabs(sum / static_cast<double>(n)), 0.005) << clip.name << " channel " << c;
      if (!clip.music) continue;
      EXPECT_LT(std::fabs(audio.At(0, c)), 0.01f) << clip.name << " channel " << c;
      EXPECT_LT(std::fabs(audio.At(n - 1, c)), 0.01f) << clip.name << " channel " << c;
    }
  }
}

// The quiet start is searched only just before the loop point, and turning keeps the loop's
// samples in their order.
TEST(Audio, ALoopStartsAtItsQuietestFrameJustBeforeTheLoopPoint) {
  AudioBuffer loop(1000, 2, 1.0);
  const size_t n = loop.Frames();
  for (size_t f = 0; f < n; ++f)
    for (int c = 0; c < 2; ++c) loop.At(f, c) = 0.1f + static_cast<float>(f) / 2000.0f;
  for (int c = 0; c < 2; ++c) {
    loop.At(n - 11, c) = loop.At(n - 10, c) = 0.0f;  // a hush 10 frames before the end
    loop.At(500, c) = loop.At(501, c) = 0.0f;        // a quieter one, too far from the loop point
  }
  AudioBuffer turned = loop;
  Effects::StartAtQuietPoint(turned, 0.05);
  ASSERT_EQ(turned.Frames(), n);
  for (size_t f = 0; f < n; ++f) EXPECT_EQ(turned.At(f, 0), loop.At((f + n - 10) % n, 0)) << f;
  EXPECT_EQ(turned.At(0, 1), 0.0f);
  EXPECT_EQ(turned.At(n - 1, 1), 0.0f);
}
