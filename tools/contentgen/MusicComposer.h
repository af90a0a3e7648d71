#pragma once
#include <string>
#include <vector>

#include "tools/contentgen/AudioBuffer.h"

namespace ContentGen {

// The two music loops. Each is written as a score (chords per bar, a melody, patterns for bass and
// drums), rendered with the synth, its ringing tail wrapped onto its start and its effects run as
// a loop, so the file plays end to start without a seam.
class MusicComposer {
 public:
  static constexpr int kSampleRate = 44100;

  struct Score {
    double bpm = 120;
    std::vector<std::string> chords;  // one per bar: "C", "Am", "F#m", ...
    std::string melody;               // NoteSequence text, "|" between bars
  };

  // "jiubgying": the game scene's music, bright and bouncy.
  static const Score& GameScore();
  // "bgm1": the calmer music of the menus.
  static const Score& LobbyScore();

  static AudioBuffer GameMusic();
  static AudioBuffer LobbyMusic();

  // Root (MIDI, octave 3) and the triad of a chord name; false for an unknown name.
  static bool Chord(const std::string& name, int& root, std::vector<int>& triad);
  // Seconds in one sixteenth at the score's tempo.
  static double Sixteenth(const Score& score) { return 60.0 / score.bpm / 4.0; }
};

}  // namespace ContentGen
