#pragma once
#include "tools/contentgen/AudioBuffer.h"

namespace ContentGen {

// Whole-buffer processing. With `circular` set the effect runs as if the buffer looped forever:
// a first pass only warms the effect up, so the reverb or echo tail of the end is already sounding
// at the start and the loop joins without a seam.
class Effects {
 public:
  static void Reverb(AudioBuffer& audio, double wet, double room, bool circular);
  static void Echo(AudioBuffer& audio, double delay, double feedback, double wet, bool circular);
  // Scales so the loudest sample sits at `peakDb` dBFS.
  static void NormalizePeak(AudioBuffer& audio, double peakDb);
  // A gentle tanh saturation (drive > 1 rounds peaks more), memoryless so a loop stays seamless.
  static void SoftClip(AudioBuffer& audio, double drive);
  // Short linear ramps at both ends of one-shot sounds, so they start and stop without a click.
  static void FadeEdges(AudioBuffer& audio, double inSeconds, double outSeconds);
  // Takes each channel's mean off, so the speaker rests at its centre between the notes.
  static void RemoveDc(AudioBuffer& audio);
  // Turns a loop so it starts at its quietest frame within the last `seconds` before its end
  // (both channels near a zero crossing), in the hush just before the downbeat: the first and
  // the last sample are near zero and the beat moves by at most `seconds`.
  static void StartAtQuietPoint(AudioBuffer& loop, double seconds);
  // Adds `source` (same rate and channels) into `target` with a gain.
  static void Mix(AudioBuffer& target, const AudioBuffer& source, double gain);
};

}  // namespace ContentGen
