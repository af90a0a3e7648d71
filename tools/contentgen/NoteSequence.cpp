/*
 * Splits a line of music at spaces and newlines and turns the tokens into notes, each starting
 * where the one before it ended, or into bar sums. Parse and BarLengths share ForEachToken and
 * Length, so both read lengths by the same rules.
 */
#include "tools/contentgen/NoteSequence.h"

#include <charconv>
#include <string>

#include "tools/contentgen/Synth.h"

namespace ContentGen {

namespace {
template <typename F>
void ForEachToken(std::string_view text, F&& visit) {
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n')) ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\n') ++j;
    if (j > i) visit(text.substr(i, j - i));
    i = j;
  }
}

bool Length(std::string_view token, int& length) {
  const size_t colon = token.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view digits = token.substr(colon + 1);
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), length);
  // Everything after the first colon must be one positive int, so "c5:", "c5:0" and "c5:4x" fail.
  return result.ec == std::errc() && result.ptr == digits.data() + digits.size() && length > 0;
}
}  // namespace

bool NoteSequence::Parse(std::string_view text, std::vector<Note>& notes) {
  notes.clear();
  bool ok = true;
  int position = 0;
  ForEachToken(text, [&](std::string_view token) {
    if (token == "|") return;
    int length = 0;
    if (!Length(token, length)) {
      ok = false;
      return;
    }
    const std::string_view name = token.substr(0, token.find(':'));
    const int midi = Synth::ParseNote(name);
    if (midi < 0 && name != "r") ok = false;
    // "e5:2 r:2 g5:4" gives starts 0, 2 and 4. An unknown name clears ok but still takes its time.
    notes.push_back({midi, position, length});
    position += length;
  });
  return ok;
}

std::vector<int> NoteSequence::BarLengths(std::string_view text) {
  // Empty text gives one bar of 0.
  std::vector<int> bars(1, 0);
  ForEachToken(text, [&](std::string_view token) {
    if (token == "|") {
      bars.push_back(0);
      return;
    }
    int length = 0;
    if (Length(token, length)) bars.back() += length;
  });
  return bars;
}

}  // namespace ContentGen
