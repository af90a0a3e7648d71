/*
 * Synthesises the short game sounds. Each recipe creates a mono buffer, mixes instrument layers
 * into it at start times in seconds, adds reverb where wanted and hands the result to Finish.
 * Since Finish rescales the whole buffer, the levels in a recipe set the balance between its
 * layers, not the final loudness.
 */
#include "tools/contentgen/SoundEffects.h"

#include "tools/contentgen/Effects.h"
#include "tools/contentgen/Instrument.h"

namespace ContentGen {

// The order matters: taking out the offset after the fade would lift the faded ends off zero
// again, and normalising earlier would let the other steps shift the peak. -3 dB is about 0.71 of
// full scale.
AudioBuffer SoundEffects::Finish(AudioBuffer audio) {
  Effects::RemoveDc(audio);
  Effects::FadeEdges(audio, 0.002, 0.03);
  Effects::NormalizePeak(audio, -3.0);
  return audio;
}

AudioBuffer SoundEffects::ButtonPress() {
  AudioBuffer a(kSampleRate, 1, 0.16);
  Instrument::WoodBlock(a, 0.0, 79, 0.6);
  Instrument::Blip(a, 0.0, 88, 93, 0.07, 0.35);
  return Finish(std::move(a));
}

AudioBuffer SoundEffects::Pop() {
  AudioBuffer a(kSampleRate, 1, 0.3);
  Instrument::Blip(a, 0.0, 62, 79, 0.09, 0.8);
  // Overlaps the first blip's start by 0.07 s and climbs one octave, 74 to 86.
  Instrument::Blip(a, 0.07, 74, 86, 0.08, 0.45);
  Instrument::Whoosh(a, 0.0, 0.05, 2500, 6000, 0.15, 11);
  return Finish(std::move(a));
}

AudioBuffer SoundEffects::Whoosh() {
  AudioBuffer a(kSampleRate, 1, 0.32);
  Instrument::Whoosh(a, 0.0, 0.3, 3800, 700, 0.9, 21);
  Instrument::Blip(a, 0.0, 84, 72, 0.2, 0.12);
  Effects::Reverb(a, 0.5, 0.3, false);
  return Finish(std::move(a));
}

// In both chimes the bell is 12 semitones above the second marimba note: 84 and 96 here, 88 and
// 100 in Merge2.
AudioBuffer SoundEffects::Merge1() { return MergeChime({67, 74, 79, 84, 96}); }

AudioBuffer SoundEffects::Merge2() { return MergeChime({70, 78, 81, 88, 100}); }

AudioBuffer SoundEffects::MergeChime(const ChimeNotes& notes) {
  AudioBuffer a(kSampleRate, 1, 0.6);
  Instrument::Blip(a, 0.0, notes.blipFrom, notes.blipTo, 0.06, 0.5);
  Instrument::Marimba(a, 0.0, notes.first, 0.1, 0.75, 0);
  Instrument::Marimba(a, 0.07, notes.second, 0.2, 0.8, 0);
  Instrument::Bell(a, 0.07, notes.bell, 0.1, 0.18, 0);
  // Reverb runs before Finish so that its tail is faded and counted in the peak as well.
  Effects::Reverb(a, 0.6, 0.4, false);
  return Finish(std::move(a));
}

AudioBuffer SoundEffects::Knock() {
  AudioBuffer a(kSampleRate, 1, 0.2);
  Instrument::WoodBlock(a, 0.0, 62, 0.9);
  Instrument::Kick(a, 0.0, 0.25);
  return Finish(std::move(a));
}

AudioBuffer SoundEffects::GotMelon() {
  AudioBuffer a(kSampleRate, 1, 2.4);
  // C major arpeggio up to a held chord, a little drum roll under it and a sparkle on top.
  const int run[6] = {72, 76, 79, 84, 88, 91};
  for (int i = 0; i < 6; ++i) {
    // Notes fall every 0.075 s, the last at 0.375, which leaves a short breath before the chord at
    // 0.5. The snare roll below uses the same grid, its level growing from 0.1 to 0.3.
    Instrument::Marimba(a, i * 0.075, run[i], 0.1, 0.7, 0);
    Instrument::Bell(a, i * 0.075, run[i] + 12, 0.08, 0.15, 0);
  }
  const double chordAt = 0.5;
  for (const int n : {72, 76, 79, 84}) {
    Instrument::Pluck(a, chordAt, n, 1.2, 0.45, 0, 0.6);
    Instrument::Lead(a, chordAt, n, 0.9, 0.22, 0);
  }
  Instrument::Bell(a, chordAt, 96, 0.6, 0.35, 0);
  for (int i = 0; i < 6; ++i) Instrument::Snare(a, i * 0.075, 0.1 + 0.04 * i, 100 + i);
  Instrument::Kick(a, chordAt, 0.7);
  Instrument::Clap(a, chordAt, 0.4, 7);
  // The sparkle alternates notes 100 and 103 from 0.70 to 1.06 s, over the ringing chord.
  for (int i = 0; i < 5; ++i) Instrument::Bell(a, chordAt + 0.2 + i * 0.09, 100 + (i % 2) * 3, 0.05, 0.12, 0);
  Effects::Reverb(a, 0.7, 0.6, false);
  return Finish(std::move(a));
}

AudioBuffer SoundEffects::GetSkin() {
  AudioBuffer a(kSampleRate, 1, 1.8);
  // A shimmering rise into a bright major chord.
  for (int i = 0; i < 10; ++i) Instrument::Bell(a, i * 0.045, 79 + i * 2, 0.05, 0.12 + 0.02 * i, 0);
  // Its 0.45 matches the chord's start. The bells before it climb in whole tones from 79 to 97, a
  // semitone below the bell that tops the chord.
  Instrument::Whoosh(a, 0.0, 0.45, 800, 6000, 0.2, 33);
  for (const int n : {79, 83, 86, 91}) {
    Instrument::Marimba(a, 0.45, n, 0.3, 0.55, 0);
    Instrument::Pluck(a, 0.45, n, 0.9, 0.35, 0, 0.7);
  }
  Instrument::Bell(a, 0.45, 98, 0.5, 0.3, 0);
  Effects::Reverb(a, 0.8, 0.7, false);
  return Finish(std::move(a));
}

}  // namespace ContentGen
