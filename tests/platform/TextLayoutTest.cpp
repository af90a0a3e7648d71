/*
 * Checks how text is split into runs and lines, sized and coloured by tags, and placed in a box.
 * The fixture keeps one font and one settings object; Build writes the box size into the settings
 * and lays the text out with them, so what a test sets stays in force for its later calls.
 * Expected widths and heights are measured with the same font instead of being written down.
 */
#include "Platform/Render/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "Platform/Render/Font.h"

using namespace Platform;

namespace {

class TextLayouts : public ::testing::Test {
 protected:
  TextLayouts() : font(Font::Default()) {}
  // ASSERT needs a function returning void, so it cannot stand in the constructor. A fatal failure
  // here skips the test body, which is why the tests can follow font without a check.
  void SetUp() override { ASSERT_TRUE(font) << "the UI font must open"; }

  // Overwrites the width and height in settings on each call, so setting them directly has no
  // effect.
  TextLayout Build(const std::string& text, float width, float height = 400) {
    settings.width = width;
    settings.height = height;
    return TextLayout::Build(*font, text, settings);
  }
  // A line can hold several runs, as a tag may start a new one. A line without runs gives an empty
  // text.
  std::string LineText(const TextLayout& layout, int line) {
    std::string text;
    for (const auto& run : layout.runs())
      if (run.line == line) text += run.text;
    return text;
  }
  float Width(const std::string& text, int size = 20) { return static_cast<float>(font->MeasureWidth(text, size)); }

  std::shared_ptr<Font> font;
  // The size must agree with the default in Width and with the 20 passed to GetMetrics in the
  // tests.
  TextLayout::Settings settings{.fontSize = 20};
};

TEST_F(TextLayouts, WordsWrapAtTheBoxWidth) {
  // Two more than the first two words need: they fit, a third does not.
  const float width = Width("one two") + 2;
  const TextLayout layout = Build("one two one two", width);
  ASSERT_EQ(layout.lineCount(), 2);
  EXPECT_EQ(LineText(layout, 0), "one two");
  EXPECT_EQ(LineText(layout, 1), "one two") << "the space at the break goes";
  EXPECT_LE(layout.width(), width);
  const Font::Metrics m = font->GetMetrics(20);
  // The first line starts at 0, so the second starts one lineSkip down.
  EXPECT_FLOAT_EQ(layout.runs().back().y, static_cast<float>(m.lineSkip));

  settings.wrap = false;
  const TextLayout unwrapped = Build("one two one two", width);
  EXPECT_EQ(unwrapped.lineCount(), 1);
  EXPECT_GT(unwrapped.width(), width);
}

TEST_F(TextLayouts, LinesBreakAtNewlinesInsideLongWordsAndBetweenCjkCharacters) {
  struct Case {
    const char* text;
    // The box is as wide as this text.
    const char* fits;
    int lines;
  };
  // The first box is wide enough for every line, so only newlines break: a, b, an empty line and c
  // make 4. Ten letters at four to a line make 4 + 4 + 2, so 3 lines. Eight characters without
  // spaces, four to a line, make 2.
  const Case cases[] = {
      {"a\nb\n\nc", "abcd", 4},
      {"abcdabcdab", "abcd", 3},
      {"水果水果水果水果", "水果水果", 2},
  };
  for (const Case& c : cases) {
    const float width = Width(c.fits) + 1;
    const TextLayout layout = Build(c.text, width);
    EXPECT_EQ(layout.lineCount(), c.lines) << c.text;
    for (const auto& run : layout.runs()) EXPECT_LE(run.x + run.width, width + 0.5f) << c.text;
  }
}

TEST_F(TextLayouts, TheSizeTagChangesTheRunAndTheLineHeight) {
  const TextLayout layout = Build("<size=40>Big</size> small", 1000);
  ASSERT_EQ(layout.runs().size(), 2u);
  EXPECT_EQ(layout.runs()[0].text, "Big");
  EXPECT_EQ(layout.runs()[0].pixelSize, 40);
  EXPECT_EQ(layout.runs()[1].text, " small");
  EXPECT_EQ(layout.runs()[1].pixelSize, 20);
  // Both sit on one baseline: the small run starts lower by the difference in ascent.
  const int ascentBig = font->GetMetrics(40).ascent;
  const int ascentSmall = font->GetMetrics(20).ascent;
  EXPECT_FLOAT_EQ(layout.runs()[1].y - layout.runs()[0].y, static_cast<float>(ascentBig - ascentSmall));
  // The tallest run sets the height of its line.
  EXPECT_FLOAT_EQ(layout.height(), static_cast<float>(font->GetMetrics(40).height));

  settings.scale = 2;  // drawn at twice the size: tags scale too
  const TextLayout doubled = Build("<size=40>Big</size> small", 1000);
  // The tag gives 40 * 2 = 80 and the settings' own size 20 * 2 = 40.
  EXPECT_EQ(doubled.runs()[0].pixelSize, 80);
  EXPECT_EQ(doubled.runs()[1].pixelSize, 40);
}

TEST_F(TextLayouts, TagsThatAreNotKnownStayText) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // Unknown tags, a size that is no number and a closing tag without an opening one are shown as
  // written. Tags that are understood vanish from the text.
  const Case cases[] = {
      {"a<foo>b", "a<foo>b"},
      {"<size=x>a", "<size=x>a"},
      {"a</size>b", "a</size>b"},
      {"1 < 2", "1 < 2"},
      {"<color=#ff0000>red</color>!", "red!"},
      {"<b>bold</b>", "bold"},
  };
  for (const Case& c : cases) {
    const TextLayout layout = Build(c.text, 2000);
    EXPECT_EQ(LineText(layout, 0), c.shown) << c.text;
  }
  settings.richText = false;
  EXPECT_EQ(LineText(Build("<b>x</b>", 2000), 0), "<b>x</b>");
  // Settings last from one Build to the next, so tags have to be turned on again.
  settings.richText = true;
  const TextLayout colored = Build("<color=#ff000080>r</color>", 2000);
  EXPECT_FLOAT_EQ(colored.runs()[0].color.r, 1);
  EXPECT_FLOAT_EQ(colored.runs()[0].color.g, 0);
  // The last two digits are the alpha: hex 80 is 128, about 0.502 of 255.
  EXPECT_NEAR(colored.runs()[0].color.a, 128.0f / 255, 1e-4f);
}

TEST_F(TextLayouts, AlignmentPlacesLinesInTheBox) {
  struct Case {
    TextLayout::HorizontalAlign h;
    TextLayout::VerticalAlign v;
    float x;  // fraction of the free width left of the line
    float y;  // fraction of the free height above it
  };
  const Case cases[] = {{TextLayout::HorizontalAlign::Left, TextLayout::VerticalAlign::Top, 0, 0},
                        {TextLayout::HorizontalAlign::Center, TextLayout::VerticalAlign::Middle, 0.5f, 0.5f},
                        {TextLayout::HorizontalAlign::Right, TextLayout::VerticalAlign::Bottom, 1, 1}};
  for (const Case& c : cases) {
    settings.horizontal = c.h;
    settings.vertical = c.v;
    const TextLayout layout = Build("Score", 300, 200);
    ASSERT_EQ(layout.runs().size(), 1u);
    EXPECT_NEAR(layout.runs()[0].x, (300 - layout.width()) * c.x, 0.01f);
    EXPECT_NEAR(layout.runs()[0].y, (200 - layout.height()) * c.y, 0.01f);
  }
}

TEST_F(TextLayouts, TruncatingDropsLinesBelowTheBoxButKeepsTheFirst) {
  settings.truncate = true;
  const float lineSkip = static_cast<float>(font->GetMetrics(20).lineSkip);
  // Two and a half line steps hold two whole lines; the third would run over the edge. The box of
  // 5 below is lower than one line and still shows one.
  EXPECT_EQ(Build("a\nb\nc\nd", 100, lineSkip * 2.5f).lineCount(), 2);
  EXPECT_EQ(Build("a\nb", 100, 5).lineCount(), 1);
}

}  // namespace
