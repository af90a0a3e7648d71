#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Platform/Core/Asset.h"

namespace Platform {

// A sound as read from a file: its name, its format and its length, with the encoded bytes kept
// for the audio device. Made from the bytes of a WAV (PCM, float or any format with a sample
// count) or an Ogg Vorbis file; the length is known from the bytes alone, so the silent backend
// times a clip exactly as the device would play it. Shared by its users; immutable once made, so
// it may be made on any thread. Bundles read ".wav" and ".ogg" entries as clips once
// RegisterAssetType has run (installing the audio system does it).
class AudioClip : public Asset {
 public:
  enum class Encoding { Wav, OggVorbis };

  // The clip in `bytes`, or null (and an error naming the clip) when they are not a sound this
  // engine reads.
  static std::shared_ptr<AudioClip> FromBytes(std::string name, std::span<const unsigned char> bytes);
  static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<unsigned char>&& bytes);
  // Makes bundles and the loaders above them read sound entries as clips; once is enough.
  static void RegisterAssetType();

  ~AudioClip() override;

  // Seconds the clip plays for once.
  float length() const { return static_cast<float>(lengthSeconds_); }
  double lengthSeconds() const { return lengthSeconds_; }
  // Sample frames (one sample of every channel) in the clip.
  int64_t samples() const { return samples_; }
  // Sample frames per second.
  int frequency() const { return frequency_; }
  // 1 for mono, 2 for stereo.
  int channels() const { return channels_; }
  Encoding encoding() const { return encoding_; }
  // The file as it was read.
  const std::vector<unsigned char>& bytes() const { return bytes_; }

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

 private:
  friend class SdlAudioBackend;
  explicit AudioClip(std::string name) : Asset(std::move(name)) {}
  static std::shared_ptr<AudioClip> Make(std::string name, std::vector<unsigned char> bytes);

  Encoding encoding_ = Encoding::Wav;
  int frequency_ = 0;
  int channels_ = 0;
  int64_t samples_ = 0;
  double lengthSeconds_ = 0;
  std::vector<unsigned char> bytes_;
  // The device's decoded copy, made on first play on the main thread; `deviceTag_` names the
  // device it was made for, so a reopened device decodes again.
  mutable std::shared_ptr<void> deviceData_;
  mutable uint64_t deviceTag_ = 0;
};

}  // namespace Platform
