#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/contentgen/AudioBuffer.h"

namespace ContentGen {

// 16-bit PCM RIFF/WAVE files; samples beyond full scale are clamped.
class WavWriter {
 public:
  static std::vector<uint8_t> Encode(const AudioBuffer& audio);
  static bool Write(const AudioBuffer& audio, const std::string& path, std::string& error);
};

}  // namespace ContentGen
