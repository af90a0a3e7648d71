/*
 * Turns a string into positioned runs of text, each in one style. Builder::Parse walks the UTF-8
 * text once, resolving tags into indices into a style table and cutting the characters into atoms.
 * BreakLines then measures those atoms and packs them into lines, so it has to run after Parse.
 * Build takes the lines from the top, sets the pieces of each on a common baseline and shifts them
 * for alignment. Horizontal shifts wait for the line's full width, the vertical one for the height
 * of all lines.
 */
#include "Platform/Render/TextLayout.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace Platform {
namespace {

struct Style {
  int size;
  int bits;
  Color color;
  bool operator==(const Style&) const = default;
};

// A piece of text in one style: a word, a run of spaces or a line break.
struct Atom {
  enum class Kind { Word, Space, Newline };
  Kind kind;
  std::string text;
  int style;
  // A word that follows another word with nothing between (a style change inside a word).
  bool glued;
};

struct Piece {
  std::string text;
  int style;
};

struct Line {
  std::vector<Piece> pieces;
};

// Byte length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xf0 && lead < 0xf8) return 4;
  if (lead >= 0xe0) return lead < 0xf0 ? 3 : 1;
  if (lead >= 0xc0) return 2;
  return 1;
}

// The caller's `length` picks the formula, not the lead byte, because a sequence cut off by the
// end of the text is shorter than its lead byte promises. A single byte comes back as it stands.
// Example: e4 b8 ad gives 0x4000 | 0xe00 | 0x2d = 0x4e2d.
uint32_t DecodeAt(std::string_view s, size_t i, size_t length) {
  const auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k])); };
  if (length == 2) return ((b(0) & 0x1f) << 6) | (b(1) & 0x3f);
  if (length == 3) return ((b(0) & 0x0f) << 12) | ((b(1) & 0x3f) << 6) | (b(2) & 0x3f);
  if (length == 4) return ((b(0) & 0x07) << 18) | ((b(1) & 0x3f) << 12) | ((b(2) & 0x3f) << 6) | (b(3) & 0x3f);
  return b(0);
}

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(uint32_t cp) {
  return (cp >= 0x2e80 && cp <= 0x9fff) || (cp >= 0xac00 && cp <= 0xd7af) || (cp >= 0xf900 && cp <= 0xfaff) ||
         (cp >= 0xff00 && cp <= 0xffef) || (cp >= 0x3000 && cp <= 0x303f);
}

// Leaves `out` untouched when it returns false. Names match in lower case only.
bool ParseColor(std::string_view value, Color& out) {
  struct Named {
    const char* name;
    uint32_t rgb;
  };
  static constexpr Named kNames[] = {{"white", 0xffffff},  {"black", 0x000000}, {"red", 0xff0000},
                                     {"green", 0x008000},  {"blue", 0x0000ff},  {"yellow", 0xffff00},
                                     {"orange", 0xffa500}, {"grey", 0x808080},  {"gray", 0x808080}};
  for (const Named& n : kNames)
    if (value == n.name) {
      out = Color::Hex(n.rgb);
      return true;
    }
  if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) return false;
  uint32_t number = 0;
  // Parsing stops at the first character that is no hex digit, so an `end` short of the value's
  // end means a malformed colour. Eight digits just fill the 32 bits.
  const auto [end, error] = std::from_chars(value.data() + 1, value.data() + value.size(), number, 16);
  if (error != std::errc() || end != value.data() + value.size()) return false;
  if (value.size() == 7) {
    out = Color::Hex(number);
  } else {
    // #ff800080 splits into the colour 0xff8000 and the alpha 0x80, which is 128 / 255 or about
    // 0.5.
    out = Color::Hex(number >> 8, static_cast<float>(number & 0xff) / 255.0f);
  }
  return true;
}

class Builder {
 public:
  Builder(Font& font, const TextLayout::Settings& s) : font_(font), s_(s) {
    // Index 0 is the style of untagged text; Build also takes the height of an empty line from it.
    styles_.push_back({PixelSize(s.fontSize), s.style, s.color});
  }

  // Open tags form a stack, each entry keeping the style to return to, so a closing tag works only
  // on the innermost one: in <b><i>x</b> the </b> stays as text. A tag that is not closed holds to
  // the end of the text.
  void Parse(std::string_view text) {
    struct Open {
      std::string_view kind;
      int previous;
    };
    std::vector<Open> open;
    int current = 0;
    size_t i = 0;
    while (i < text.size()) {
      if (s_.richText && text[i] == '<') {
        const size_t close = text.find('>', i + 1);
        if (close != std::string_view::npos) {
          const std::string_view tag = text.substr(i + 1, close - i - 1);
          // A copy, because StyleIndex may grow styles_ and move its elements. Starting from the
          // current style makes nested tags add up.
          Style next = styles_[static_cast<size_t>(current)];
          std::string_view kind;
          bool known = false;
          if (tag.starts_with("size=")) {
            float size = 0;
            const std::string_view number = tag.substr(5);
            const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), size);
            // Trailing characters, as in size=12px, or a size of zero leave the tag as text, and
            // `next` is then dropped.
            known = error == std::errc() && end == number.data() + number.size() && size > 0;
            next.size = PixelSize(size);
            kind = "size";
          } else if (tag.starts_with("color=")) {
            Color c;
            known = ParseColor(tag.substr(6), c);
            // The alpha from the settings fades tagged text as well: 0.5 there and #ff000080 here
            // give about 0.25.
            next.color = {c.r, c.g, c.b, c.a * s_.color.a};
            kind = "color";
          } else if (tag == "b" || tag == "i") {
            known = true;
            next.bits |= tag == "b" ? Font::kBold : Font::kItalic;
            kind = tag;
          } else if (tag.starts_with("/") && !open.empty() && open.back().kind == tag.substr(1)) {
            current = open.back().previous;
            open.pop_back();
            i = close + 1;
            continue;
          }
          if (known) {
            open.push_back({kind, current});
            current = StyleIndex(next);
            i = close + 1;
            continue;
          }
        }
      }
      const size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
      AddCharacter(text.substr(i, length), DecodeAt(text, i, length), current);
      i += length;
    }
  }

  TextLayout::Run MakeRun(std::string text, int style, float x, int line) {
    const Style& st = styles_[static_cast<size_t>(style)];
    TextLayout::Run run;
    // Has to come before the move below, which takes the characters out of `text`.
    run.width = static_cast<float>(font_.MeasureWidth(text, st.size, st.bits));
    run.text = std::move(text);
    run.pixelSize = st.size;
    run.style = st.bits;
    run.color = st.color;
    run.x = x;
    run.line = line;
    return run;
  }

  // Fills lines greedily. There is at least one line, even for an empty text, and a newline at the
  // very end adds an empty last line.
  std::vector<Line> BreakLines() {
    std::vector<Line> lines(1);
    float width = 0;
    // Spaces at the start of a line made by wrapping are dropped.
    bool wrapped = false;
    auto newLine = [&](bool byWrap) {
      TrimTrailingSpaces(lines.back());
      lines.emplace_back();
      width = 0;
      wrapped = byWrap;
    };
    for (size_t i = 0; i < atoms_.size(); ++i) {
      const Atom& atom = atoms_[i];
      if (atom.kind == Atom::Kind::Newline) {
        newLine(false);
        continue;
      }
      if (atom.kind == Atom::Kind::Space) {
        if (wrapped && lines.back().pieces.empty()) continue;
        // Spaces count towards the width because a word may follow them; if none does, the trim at
        // the line's end removes them.
        width += Width(atom);
        Append(lines.back(), atom.text, atom.style);
        continue;
      }
      // Atoms glued to this word are measured and wrapped with it, so a<b>b</b> is not split at
      // the style change.
      size_t last = i;
      float groupWidth = Width(atom);
      while (last + 1 < atoms_.size() && atoms_[last + 1].kind == Atom::Kind::Word && atoms_[last + 1].glued)
        groupWidth += Width(atoms_[++last]);
      // A group on an empty line stays there whatever its width, as a new line would offer no more
      // room. Example: in a box of 100, a line at 90 and a group of 20 make 110, so the group
      // wraps.
      const bool fits = !s_.wrap || lines.back().pieces.empty() || width + groupWidth <= s_.width + 0.01f;
      if (!fits) newLine(true);
      if (!s_.wrap || groupWidth <= s_.width + 0.01f) {
        for (size_t k = i; k <= last; ++k) Append(lines.back(), atoms_[k].text, atoms_[k].style);
        width += groupWidth;
      } else {
        // Too long for any line: break it between characters.
        for (size_t k = i; k <= last; ++k) {
          const std::string& text = atoms_[k].text;
          for (size_t c = 0; c < text.size();) {
            const size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[c])), text.size() - c);
            const std::string ch = text.substr(c, length);
            const Style& st = styles_[static_cast<size_t>(atoms_[k].style)];
            const float w = static_cast<float>(font_.MeasureWidth(ch, st.size, st.bits));
            // The test for an empty line lets a box narrower than one character take one character
            // a line, without an empty line before the first.
            if (!lines.back().pieces.empty() && width + w > s_.width + 0.01f) newLine(true);
            Append(lines.back(), ch, atoms_[k].style);
            width += w;
            c += length;
          }
        }
      }
      // The glued atoms are placed already; the loop goes on after them.
      i = last;
    }
    TrimTrailingSpaces(lines.back());
    return lines;
  }

  const Style& style(int index) const { return styles_[static_cast<size_t>(index)]; }
  Font& font() { return font_; }

 private:
  // Sizes become whole pixels within the font's limits: 14 at a scale of 1.5 gives 21.
  int PixelSize(float size) const {
    return std::clamp(static_cast<int>(std::lround(size * s_.scale)), Font::kMinPixelSize, Font::kMaxPixelSize);
  }

  // Equal styles share one index, so AddCharacter and Append can tell whether text may be merged
  // by comparing indices. Entries are not removed, which keeps the indices stored in atoms valid.
  int StyleIndex(const Style& st) {
    for (size_t i = 0; i < styles_.size(); ++i)
      if (styles_[i] == st) return static_cast<int>(i);
    styles_.push_back(st);
    return static_cast<int>(styles_.size() - 1);
  }

  void AddCharacter(std::string_view bytes, uint32_t cp, int style) {
    if (cp == '\r') return;
    if (cp == '\n') {
      atoms_.push_back({Atom::Kind::Newline, {}, style, false});
      return;
    }
    const bool space = cp == ' ' || cp == '\t';
    const Atom::Kind kind = space ? Atom::Kind::Space : Atom::Kind::Word;
    const bool alone = BreaksAnywhere(cp);
    if (!atoms_.empty()) {
      Atom& last = atoms_.back();
      // The first character is enough to look at, since one that breaks anywhere has an atom to
      // itself.
      const bool lastAlone = last.kind == Atom::Kind::Word && !last.text.empty() &&
                             BreaksAnywhere(DecodeAt(last.text, 0, SequenceLength(last.text[0])));
      if (last.kind == kind && last.style == style && !alone && !lastAlone) {
        last.text.append(space ? std::string_view(" ") : bytes);
        return;
      }
    }
    // Set when a style change alone split the word. Next to a character that breaks anywhere it
    // stays false, so a line may end there.
    const bool glued = kind == Atom::Kind::Word && !alone && !atoms_.empty() &&
                       atoms_.back().kind == Atom::Kind::Word &&
                       !BreaksAnywhere(DecodeAt(atoms_.back().text, 0, SequenceLength(atoms_.back().text[0])));
    atoms_.push_back({kind, std::string(space ? std::string_view(" ") : bytes), style, glued});
  }

  float Width(const Atom& atom) {
    const Style& st = styles_[static_cast<size_t>(atom.style)];
    return static_cast<float>(font_.MeasureWidth(atom.text, st.size, st.bits));
  }

  static void Append(Line& line, const std::string& text, int style) {
    if (!line.pieces.empty() && line.pieces.back().style == style) {
      line.pieces.back().text += text;
    } else {
      line.pieces.push_back({text, style});
    }
  }

  static void TrimTrailingSpaces(Line& line) {
    // Spaces in different styles are separate pieces, so the trim carries on into the piece
    // before. A line of nothing but spaces ends up with no pieces.
    while (!line.pieces.empty()) {
      std::string& text = line.pieces.back().text;
      while (!text.empty() && text.back() == ' ') text.pop_back();
      if (!text.empty()) break;
      line.pieces.pop_back();
    }
  }

  Font& font_;
  // Held by reference, like the font: both must outlive the builder.
  const TextLayout::Settings& s_;
  std::vector<Style> styles_;
  std::vector<Atom> atoms_;
};

}  // namespace

TextLayout TextLayout::Build(Font& font, std::string_view text, const Settings& settings) {
  Builder builder(font, settings);
  builder.Parse(text);
  const std::vector<Line> lines = builder.BreakLines();

  TextLayout layout;
  std::vector<float> lineWidths;
  float top = 0;
  float bottom = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    int ascent = 0;
    int height = 0;
    int skip = 0;
    // Each measure is the largest among the line's styles, so mixed sizes share one ascent, height
    // and line distance.
    auto take = [&](const Style& st) {
      const Font::Metrics m = font.GetMetrics(st.size, st.bits);
      ascent = std::max(ascent, m.ascent);
      height = std::max(height, m.height);
      skip = std::max(skip, m.lineSkip);
    };
    if (line.pieces.empty()) take(builder.style(0));
    for (const Piece& piece : line.pieces) take(builder.style(piece.style));
    if (settings.truncate && li > 0 && top + static_cast<float>(height) > settings.height + 0.01f) break;

    const size_t firstRun = layout.runs_.size();
    float x = 0;
    for (const Piece& piece : line.pieces) {
      Run run = builder.MakeRun(piece.text, piece.style, x, static_cast<int>(li));
      const Font::Metrics m = font.GetMetrics(run.pixelSize, run.style);
      // Puts all runs of the line on one baseline: with a line ascent of 20, a run whose own
      // ascent is 12 starts 8 pixels lower.
      run.y = top + static_cast<float>(ascent - m.ascent);
      run.height = static_cast<float>(m.height);
      x += run.width;
      layout.runs_.push_back(std::move(run));
    }
    // Negative when the line is wider than the box: centred text then sticks out on both sides,
    // right-aligned text on the left.
    const float shift = settings.horizontal == HorizontalAlign::Left     ? 0
                        : settings.horizontal == HorizontalAlign::Center ? (settings.width - x) / 2
                                                                         : settings.width - x;
    for (size_t r = firstRun; r < layout.runs_.size(); ++r) layout.runs_[r].x += shift;
    layout.width_ = std::max(layout.width_, x);
    // The last line counts with its own height, not the distance to a next line, so the spacing
    // factor adds nothing below the text.
    bottom = top + static_cast<float>(height);
    // Rounded so that every line starts on a whole pixel before vertical alignment: 17 * 1.1 =
    // 18.7 becomes 19.
    top += std::round(static_cast<float>(skip) * settings.lineSpacing);
    ++layout.lineCount_;
  }
  layout.height_ = bottom;
  const float down = settings.vertical == VerticalAlign::Top      ? 0
                     : settings.vertical == VerticalAlign::Middle ? (settings.height - bottom) / 2
                                                                  : settings.height - bottom;
  for (Run& run : layout.runs_) run.y += down;
  return layout;
}

}  // namespace Platform
