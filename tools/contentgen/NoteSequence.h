#pragma once
#include <string_view>
#include <vector>

namespace ContentGen {

// A line of music written as text: "e5:2 g5:2 c6:4 r:8 | ..." — note name and length in
// sixteenths, "r" for a rest, "|" between bars (ignored, there for reading).
class NoteSequence {
 public:
  struct Note {
    int midi = -1;   // -1 for a rest
    int start = 0;   // in sixteenths from the start of the line
    int length = 0;  // in sixteenths
  };

  // False when a token is not a note or a length is not a positive number.
  static bool Parse(std::string_view text, std::vector<Note>& notes);
  // Lengths of each bar in sixteenths, split at "|": how a test checks that every bar is full.
  static std::vector<int> BarLengths(std::string_view text);
};

}  // namespace ContentGen
