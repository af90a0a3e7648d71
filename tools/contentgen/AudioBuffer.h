#pragma once
#include <cstddef>
#include <vector>

namespace ContentGen {

// Floating point audio, interleaved by channel; what the synth writes and the WAV writer reads.
class AudioBuffer {
 public:
  AudioBuffer(int sampleRate, int channels, double seconds);

  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  size_t Frames() const { return samples_.size() / channels_; }
  double Seconds() const { return static_cast<double>(Frames()) / sampleRate_; }

  float& At(size_t frame, int channel) { return samples_[frame * channels_ + channel]; }
  float At(size_t frame, int channel) const { return samples_[frame * channels_ + channel]; }
  // Adds a mono sample placed in the stereo field (pan -1 left .. 1 right, equal power); ignores
  // frames past the end.
  void Add(size_t frame, float value, float pan = 0.0f);
  // The same with the pan's channel gains worked out once (see PanGains), for per-sample loops.
  void Add(size_t frame, float value, const float gains[2]);
  static void PanGains(float pan, float gains[2]);
  // Grows or shrinks to `frames` frames (new frames silent).
  void Resize(size_t frames) { samples_.resize(frames * channels_, 0.0f); }
  // Wraps everything past `frames` onto the start and cuts there: the tail of the last notes
  // rings on into the beginning, as when the loop plays again.
  void FoldInto(size_t frames);
  // Plays the buffer as a loop from `frame` on: the frames before it move to the end.
  void Rotate(size_t frame);

  float Peak() const;
  void Scale(float gain);

 private:
  int sampleRate_;
  int channels_;
  std::vector<float> samples_;
};

}  // namespace ContentGen
