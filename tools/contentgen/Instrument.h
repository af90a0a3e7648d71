#pragma once
#include <cstdint>

#include "tools/contentgen/AudioBuffer.h"

namespace ContentGen {

// The voices of the music and the sound effects. Each adds one note into a buffer: start and
// length in seconds, pitch as a MIDI note number (fractions bend), velocity 0..1, pan -1..1.
// A voice rings on past `length` as its sound naturally decays.
class Instrument {
 public:
  static void Marimba(AudioBuffer& out, double start, double midi, double length, double velocity, float pan);
  // A plucked string (Karplus-Strong), for chords and arpeggios.
  static void Pluck(AudioBuffer& out, double start, double midi, double length, double velocity, float pan,
                    double brightness = 0.5);
  // A music-box bell (two-operator FM).
  static void Bell(AudioBuffer& out, double start, double midi, double length, double velocity, float pan);
  // A soft square lead with vibrato, filtered warm.
  static void Lead(AudioBuffer& out, double start, double midi, double length, double velocity, float pan);
  static void Bass(AudioBuffer& out, double start, double midi, double length, double velocity);
  // Warm detuned saws for held chords.
  static void Pad(AudioBuffer& out, double start, double midi, double length, double velocity, float pan);

  static void Kick(AudioBuffer& out, double start, double velocity);
  static void Snare(AudioBuffer& out, double start, double velocity, uint64_t seed);
  static void Clap(AudioBuffer& out, double start, double velocity, uint64_t seed);
  static void HiHat(AudioBuffer& out, double start, double velocity, bool open, uint64_t seed, float pan = 0.2f);
  static void Shaker(AudioBuffer& out, double start, double velocity, uint64_t seed, float pan = -0.3f);
  static void WoodBlock(AudioBuffer& out, double start, double midi, double velocity);
  // A burst of filtered noise whose band sweeps from `fromHz` to `toHz`.
  static void Whoosh(AudioBuffer& out, double start, double length, double fromHz, double toHz, double velocity,
                     uint64_t seed);
  // A bubble-like blip whose pitch slides from `fromMidi` to `toMidi`.
  static void Blip(AudioBuffer& out, double start, double fromMidi, double toMidi, double length, double velocity,
                   float pan = 0.0f);
};

}  // namespace ContentGen
