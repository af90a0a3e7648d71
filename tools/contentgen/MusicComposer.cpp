/*
 * Renders two looping tracks from short scores, each a list of one chord per bar and a melody
 * string. Positions are counted in sixteenths and turned into seconds by one factor. Each track
 * places its instruments in three equally long stems, then gives them up to Master, which wraps
 * the ringing tails round to the start, applies the effects and returns a single buffer.
 */
#include "tools/contentgen/MusicComposer.h"

#include <cmath>

#include "tools/contentgen/Effects.h"
#include "tools/contentgen/Instrument.h"
#include "tools/contentgen/NoteSequence.h"

namespace ContentGen {

namespace {
constexpr double kTail = 3.0;          // seconds of ringing rendered past the loop's end, then wrapped
constexpr double kQuietSearch = 0.02;  // seconds before the loop point searched for a quiet start

// Patterns over one bar of sixteenths: 'x' hit, 'o' accented or open, '.' nothing.
bool Hit(const char* pattern, int step) { return pattern[step] != '.'; }
// The step is used as an index without a check, so a pattern needs 16 characters.
bool Accent(const char* pattern, int step) { return pattern[step] == 'o'; }

AudioBuffer Stem(const MusicComposer::Score& score) {
  // One chord lasts a bar of 16 steps, so the chord list alone sets the length of the track.
  const double seconds = score.chords.size() * 16 * MusicComposer::Sixteenth(score);
  return AudioBuffer(MusicComposer::kSampleRate, 2, seconds + kTail);
}

size_t LoopFrames(const MusicComposer::Score& score) {
  return static_cast<size_t>(
      std::lround(score.chords.size() * 16 * MusicComposer::Sixteenth(score) * MusicComposer::kSampleRate));
}

// The parts of a mix: `dry` plays as it is, `room` gets reverb, `lead` an echo and reverb.
struct Stems {
  AudioBuffer dry, room, lead;
};

Stems MakeStems(const MusicComposer::Score& score) { return {Stem(score), Stem(score), Stem(score)}; }

// Folds every stem's tail onto its start, runs the effects as a loop, mixes, rounds the loudest
// drum peaks off gently, takes the DC offset off, starts the loop where it is quiet and sets the
// peak to -3 dBFS.
AudioBuffer Master(const MusicComposer::Score& score, Stems stems, double reverb, double echoDelay) {
  // The loop length leaves out kTail. Folding comes before the effects, so that echo and reverb,
  // run in loop mode, already hear the wrapped tails.
  const size_t frames = LoopFrames(score);
  stems.dry.FoldInto(frames);
  stems.room.FoldInto(frames);
  stems.lead.FoldInto(frames);
  Effects::Echo(stems.lead, echoDelay, 0.3, 0.22, true);
  // The echoed lead joins the room stem before the reverb, so one reverb pass serves both; the
  // drums and bass in dry get none.
  Effects::Mix(stems.room, stems.lead, 1.0);
  Effects::Reverb(stems.room, reverb, 0.6, true);
  Effects::Mix(stems.dry, stems.room, 1.0);
  // Bringing the peak to full scale first makes the clipper act equally hard however loud the mix
  // was. Clipping can shift the average level, so the offset is removed after it, and the final
  // level is set last because the steps between can change the peak.
  Effects::NormalizePeak(stems.dry, 0.0);
  Effects::SoftClip(stems.dry, 1.6);
  Effects::RemoveDc(stems.dry);
  Effects::StartAtQuietPoint(stems.dry, kQuietSearch);
  Effects::NormalizePeak(stems.dry, -3.0);
  // A member of a parameter is not moved implicitly on return, so without std::move the whole
  // buffer would be copied.
  return std::move(stems.dry);
}
}  // namespace

// Reads a letter, an optional # or b and an optional m, and rejects anything left over. The root
// lands in 48..59: "Dm" gives 50 and the triad 50, 53, 57. On failure it returns before touching
// either output.
bool MusicComposer::Chord(const std::string& name, int& root, std::vector<int>& triad) {
  static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};
  if (name.empty() || name[0] < 'A' || name[0] > 'G') return false;
  int pc = kSemis[name[0] - 'A'];
  size_t i = 1;
  if (i < name.size() && (name[i] == '#' || name[i] == 'b')) pc += name[i++] == '#' ? 1 : -1;
  const bool minor = i < name.size() && name[i] == 'm';
  if (minor) ++i;
  if (i != name.size()) return false;
  // Adding 12 keeps the remainder positive for a flat below C: "Cb" is -1, which becomes 11 and so
  // root 59.
  root = 48 + (pc + 12) % 12;
  triad = {root, root + (minor ? 3 : 4), root + 7};
  return true;
}

// Each group between bars adds up to 16 sixteenths and there are as many groups as chords, 16
// here. An edit has to keep both, or the tune drifts against the harmony.
const MusicComposer::Score& MusicComposer::GameScore() {
  static const Score score = {124,
                              {"C", "G", "Am", "F", "C", "G", "F", "G", "Am", "F", "C", "G", "Am", "F", "Dm", "G"},
                              "e5:2 g5:2 c6:3 b5:1 c6:2 g5:2 e5:4 | d5:2 g5:2 b5:3 a5:1 g5:2 d5:2 b4:4 | "
                              "c5:2 e5:2 a5:3 g5:1 a5:2 e5:2 c5:2 e5:2 | f5:4 a5:2 g5:2 f5:2 e5:2 d5:4 | "
                              "e5:2 g5:2 c6:3 b5:1 c6:2 e6:2 d6:2 c6:2 | b5:4 d6:2 b5:2 g5:4 a5:2 b5:2 | "
                              "c6:3 a5:1 f5:2 a5:2 g5:3 f5:1 e5:2 f5:2 | g5:4 d5:2 e5:2 f5:2 g5:2 b5:2 d6:2 | "
                              "a5:4 c6:2 a5:2 e5:4 a5:2 b5:2 | c6:4 a5:2 f5:2 c6:3 b5:1 a5:4 | "
                              "g5:4 e5:2 g5:2 c6:4 e6:4 | d6:6 c6:2 b5:4 g5:4 | "
                              "a5:2 b5:2 c6:4 b5:2 a5:2 e5:4 | f5:2 g5:2 a5:4 c6:2 a5:2 f5:4 | "
                              "d5:2 f5:2 a5:2 d6:2 c6:2 a5:2 f5:2 a5:2 | g5:4 b5:2 d6:2 g5:2 f5:2 e5:2 d5:2"};
  return score;
}

const MusicComposer::Score& MusicComposer::LobbyScore() {
  static const Score score = {
      96,
      {"G", "D", "Em", "C", "G", "D", "C", "D", "Em", "C", "G", "D"},
      "b5:4 d6:4 g5:6 a5:2 | f#5:4 a5:4 d5:6 e5:2 | g5:4 b5:2 a5:2 g5:4 f#5:2 e5:2 | "
      "e5:6 g5:2 c6:4 b5:2 a5:2 | b5:4 d6:4 g6:4 f#6:2 e6:2 | d6:4 a5:4 f#5:4 a5:2 d6:2 | "
      "e6:4 d6:2 c6:2 b5:4 a5:2 g5:2 | a5:8 f#5:4 d5:4 | e5:2 g5:2 b5:4 e6:4 d6:2 b5:2 | "
      "c6:4 b5:2 a5:2 g5:4 e5:4 | d5:2 g5:2 b5:4 a5:2 g5:2 b5:2 d6:2 | c6:4 b5:2 a5:2 f#5:4 d5:4"};
  return score;
}

AudioBuffer MusicComposer::GameMusic() {
  const Score& score = GameScore();
  const double s16 = Sixteenth(score);
  Stems stems = MakeStems(score);
  AudioBuffer& dry = stems.dry;
  std::vector<NoteSequence::Note> melody;
  NoteSequence::Parse(score.melody, melody);
  const int bars = static_cast<int>(score.chords.size());
  // Lead: marimba, doubled by a soft square an octave down in the second half.
  for (const auto& n : melody) {
    // A negative note number marks a rest.
    if (n.midi < 0) continue;
    const double t = n.start * s16, len = n.length * s16;
    // Notes starting on a beat, a multiple of four sixteenths, are played louder.
    const double vel = (n.start % 4 == 0) ? 0.85 : 0.7;
    Instrument::Marimba(stems.lead, t, n.midi, len, vel, 0.1f);
    if (n.start >= 8 * 16) Instrument::Lead(stems.lead, t, n.midi - 12, len * 0.9, 0.35, -0.2f);
  }
  const char* kick = "x.......x.....x.";
  const char* kickFill = "x.......x.x.x.x.";
  const char* snare = "....x.......x...";
  const char* hat = "x.o.x.o.x.o.x.o.";
  const char* shaker = "xxxxxxxxxxxxxxxx";
  for (int bar = 0; bar < bars; ++bar) {
    int root = 48;
    std::vector<int> triad;
    Chord(score.chords[bar], root, triad);
    const double b0 = bar * 16 * s16;
    for (int step = 0; step < 16; ++step) {
      const double t = b0 + step * s16;
      const uint64_t seed = static_cast<uint64_t>(bar * 16 + step);
      // The last bar of each group of eight takes the busier kick pattern.
      if (Hit(bar % 8 == 7 ? kickFill : kick, step)) Instrument::Kick(dry, t, 0.9);
      if (Hit(snare, step)) {
        // The multipliers keep the clap's and the snare's noise seeds distinct across all steps:
        // step 4 of the first bar gives 13 and 14.
        Instrument::Clap(dry, t, 0.55, seed * 3 + 1);
        Instrument::Snare(dry, t, 0.35, seed * 3 + 2);
      }
      if (Hit(hat, step)) Instrument::HiHat(dry, t, Accent(hat, step) ? 0.5 : 0.3, false, seed * 5);
      if (bar >= 8 && Hit(shaker, step)) Instrument::Shaker(dry, t, step % 2 ? 0.25 : 0.4, seed * 7);
      // Offbeat chord stabs.
      if (step % 4 == 2) {
        for (size_t k = 0; k < triad.size(); ++k) {
          // Stabs fall on steps 2, 6, 10 and 14, alternating between the two sides.
          const float pan = (step % 8 == 2) ? -0.35f : 0.35f;
          Instrument::Pluck(stems.room, t, triad[k] + 12, s16 * 1.6, 0.32, pan, 0.55);
        }
      }
    }
    // Bouncy bass: root, fifth and octave.
    const int bass[7][3] = {{0, 3, 0}, {3, 1, 0}, {6, 2, 7}, {8, 3, 0}, {11, 1, 0}, {12, 2, 12}, {14, 2, 7}};
    // Each row is a start step, a length in steps and semitones above the bass root. For Dm, {6,
    // 2, 7} plays note 50 - 12 + 7 = 45 on step 6. The factor 0.9 leaves a small gap between
    // notes.
    for (const auto& b : bass) Instrument::Bass(dry, b0 + b[0] * s16, root - 12 + b[2], b[1] * s16 * 0.9, 0.8);
  }
  // The echo repeats after three sixteenths, so it falls between the beats. The dry reference must
  // not be used after this move.
  return Master(score, std::move(stems), 0.9, s16 * 3);
}

AudioBuffer MusicComposer::LobbyMusic() {
  const Score& score = LobbyScore();
  const double s16 = Sixteenth(score);
  Stems stems = MakeStems(score);
  AudioBuffer& dry = stems.dry;
  std::vector<NoteSequence::Note> melody;
  NoteSequence::Parse(score.melody, melody);
  const int bars = static_cast<int>(score.chords.size());
  for (const auto& n : melody) {
    if (n.midi < 0) continue;
    const double t = n.start * s16, len = n.length * s16;
    Instrument::Bell(stems.lead, t, n.midi, len, 0.85, -0.1f);
  }
  const char* kick = "x.......x.......";
  const char* rim = "....x.......x...";
  const char* shaker = "x.x.x.x.x.x.x.x.";
  for (int bar = 0; bar < bars; ++bar) {
    int root = 48;
    std::vector<int> triad;
    // The arpeggio below indexes all three triad notes, so each chord name in the lobby score has
    // to parse.
    Chord(score.chords[bar], root, triad);
    const double b0 = bar * 16 * s16;
    // Harp-like arpeggio in eighths across two octaves.
    const int arp[8] = {triad[0], triad[1], triad[2], triad[0] + 12, triad[1] + 12, triad[2], triad[1], triad[2] - 12};
    for (int k = 0; k < 8; ++k) {
      const double t = b0 + k * 2 * s16;
      const float pan = (k % 2) ? 0.3f : -0.3f;
      // A note lasts three sixteenths but the next starts after two, so neighbours overlap like
      // open strings. A G bar starts 67, 71, 74, 79.
      Instrument::Pluck(stems.room, t, arp[k] + 12, s16 * 3, 0.38, pan, 0.35);
    }
    for (const int note : triad) Instrument::Pad(stems.room, b0, note + 12, 16 * s16 * 0.95, 0.22, 0.0f);
    Instrument::Bass(dry, b0, root - 12, 7 * s16, 0.75);
    // The second half of the bar moves to the fifth above the first bass note: for G, 43 and then
    // 50.
    Instrument::Bass(dry, b0 + 8 * s16, root - 5, 7 * s16, 0.65);
    for (int step = 0; step < 16; ++step) {
      const double t = b0 + step * s16;
      // The offset puts these seeds at 5000 to 5191, clear of those used by GameMusic.
      const uint64_t seed = static_cast<uint64_t>(bar * 16 + step) + 5000;
      if (Hit(kick, step)) Instrument::Kick(dry, t, 0.55);
      if (Hit(rim, step)) Instrument::WoodBlock(dry, t, 84, 0.3);
      if (Hit(shaker, step)) Instrument::Shaker(dry, t, step % 4 == 0 ? 0.45 : 0.3, seed, 0.25f);
    }
  }
  return Master(score, std::move(stems), 1.2, s16 * 4);
}

}  // namespace ContentGen
