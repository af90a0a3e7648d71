#pragma once
#include "tools/contentgen/AudioBuffer.h"

namespace ContentGen {

// The short effects, mono 44.1 kHz, each peaking at -3 dBFS with click-free ends.
class SoundEffects {
 public:
  static constexpr int kSampleRate = 44100;

  static AudioBuffer ButtonPress();  // "btnpress": a soft wooden tick with a bright top
  static AudioBuffer Pop();          // "pop": a bubble popping up, the start of a game
  static AudioBuffer Whoosh();       // "xiu": the fruit let go
  static AudioBuffer Merge1();       // "hecheng1": a rising two-note chime
  static AudioBuffer Merge2();       // "hecheng2": its answer, a third higher with a bloop
  static AudioBuffer Knock();        // "knock": a fruit hitting the wall
  static AudioBuffer GotMelon();     // "gotmelon": the watermelon fanfare
  static AudioBuffer GetSkin();      // "getskin": a sparkling unlock

 private:
  // MIDI notes of a merge chime: the blip's sweep, the two marimba notes and the bell on top.
  struct ChimeNotes {
    int blipFrom, blipTo, first, second, bell;
  };
  static AudioBuffer MergeChime(const ChimeNotes& notes);
  static AudioBuffer Finish(AudioBuffer audio);
};

}  // namespace ContentGen
