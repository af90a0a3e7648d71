#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/contentgen/AudioBuffer.h"

namespace ContentGen {

// Every clip of the "audiomusic" bundle under the name the game plays it by.
class AudioCatalog {
 public:
  struct Clip {
    std::string name;
    bool music = false;  // a loop, rather than a one-shot effect
    std::function<AudioBuffer()> make;
  };
  static const std::vector<Clip>& Clips();
};

}  // namespace ContentGen
