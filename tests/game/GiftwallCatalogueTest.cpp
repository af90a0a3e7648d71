// The gift wall catalogue's format, read from text with no engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Game/Giftwall/GiftwallCatalogue.h"

namespace {

constexpr const char* kOwn = "org.fruitstack.game";
constexpr const char* kBase = "https://gifts.test/";

// The id is text so that a case can pass one that is no number, such as x7 or one with spaces. The
// title is T followed by the id, which the hostile documents below search for and replace, and
// extra lands just before the closing tag.
std::string Gift(const std::string& id, const std::string& package, const std::string& extra = "") {
  return "<gift id=\"" + id + "\"><packageName>" + package + "</packageName><title>T" + id +
         "</title><detailed>D</detailed><icon_imagePath>icons/" + id +
         ".png</icon_imagePath><marketUrl>https://store.test/" + package + "</marketUrl>" + extra + "</gift>";
}

std::vector<int> Ids(const GiftwallCatalogue::Result& read) {
  std::vector<int> ids;
  for (const auto& [id, config] : read.configs) ids.push_back(id);
  return ids;
}

// The ids are listed in ascending order, as the reader's result gives them, and they count for a
// stopped reading too. An incomplete case should name a piece of its error, because an empty piece
// is found in any text.
struct FormatCase {
  const char* name;
  std::string xml;
  bool complete;
  std::vector<int> ids;
  // A piece of the error, when the reading stops.
  const char* error = "";
};

TEST(GiftwallCatalogue, ReadsTheFormat) {
  // Two kinds of failure differ in what they leave. A bad gift element stops the reading there and
  // keeps the entries before it: ids 1, 2, 1, 3 give 1 and 2, and the 3 is not reached. Text that
  // is not well-formed XML gives no entries, even when a whole gift comes before the break. The
  // package is compared before the id is read, so the running app's entry may carry a bad id
  // without stopping anything.
  const std::vector<FormatCase> cases = {
      {"entries by id, not by document order",
       "<list>" + Gift("30", "a.c") + Gift("4", "a.a") + Gift("12", "a.b") + "</list>",
       true,
       {4, 12, 30}},
      {"gifts at any depth, other elements ignored",
       "<root><group><deeper>" + Gift("2", "a.b") + "</deeper></group><gifts>" + Gift("1", "a.a") +
           "</gifts><notagift id=\"9\"><packageName>x</packageName></notagift></root>",
       true,
       {1, 2}},
      {"a gift inside a gift counts too",
       "<r><gift id=\"5\"><packageName>a.e</packageName><title>t</title><detailed>d</detailed>"
       "<icon_imagePath>i</icon_imagePath><marketUrl>m</marketUrl>" +
           Gift("6", "a.f") + "</gift></r>",
       true,
       {5, 6}},
      {"the running app's own entry is left out, whatever its id",
       "<r>" + Gift("1", kOwn) + Gift("2", "a.b") + "</r>",
       true,
       {2}},
      {"the own package compares exactly",
       "<r>" + Gift("1", "Org.FruitStack.Game") + Gift("2", "org.fruitstack.game ") + "</r>",
       true,
       {1, 2}},
      {"a repeated id stops at the repeat",
       "<r>" + Gift("1", "a.a") + Gift("2", "a.b") + Gift("1", "a.c") + Gift("3", "a.d") + "</r>",
       false,
       {1, 2},
       "gift element 3: id 1 repeats an earlier entry"},
      {"a missing required child stops there",
       "<r>" + Gift("1", "a.a") +
           "<gift id=\"2\"><packageName>a.b</packageName><title>t</title><icon_imagePath>i</icon_imagePath>"
           "<marketUrl>m</marketUrl></gift>" +
           Gift("3", "a.c") + "</r>",
       false,
       {1},
       "no \"detailed\" child"},
      {"a gift without a package stops there",
       "<r><gift id=\"1\"><title>t</title></gift></r>",
       false,
       {},
       "no \"packageName\""},
      {"a gift without an id stops there",
       "<r>" + Gift("1", "a.a") + "<gift><packageName>a.b</packageName></gift></r>",
       false,
       {1},
       "no \"id\" attribute"},
      {"an id that is not a number", "<r>" + Gift("x7", "a.a") + "</r>", false, {}, "is not an integer"},
      {"an id with a fraction", "<r>" + Gift("7.5", "a.a") + "</r>", false, {}, "is not an integer"},
      {"an id above the int range", "<r>" + Gift("2147483648", "a.a") + "</r>", false, {}, "int range"},
      {"an id below the int range", "<r>" + Gift("-2147483649", "a.a") + "</r>", false, {}, "int range"},
      {"the int range's ends and a sign are ids",
       "<r>" + Gift("2147483647", "a.a") + Gift("-2147483648", "a.b") + Gift(" +8 ", "a.c") + "</r>",
       true,
       {-2147483647 - 1, 8, 2147483647}},
      {"the own entry is skipped before its id is read",
       "<r>" + Gift("bad", kOwn) + Gift("1", "a.a") + "</r>",
       true,
       {1}},
      {"no gift at all is an empty, complete catalogue", "<r><other/></r>", true, {}},
      {"not XML", "this is not xml", false, {}, "not well-formed XML"},
      {"an empty document", "", false, {}, "not well-formed XML"},
      {"an unclosed element", "<r>" + Gift("1", "a.a"), false, {}, "not well-formed XML"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    const GiftwallCatalogue::Result read = GiftwallCatalogue::Read(c.xml, kOwn, kBase);
    EXPECT_EQ(read.complete, c.complete);
    EXPECT_EQ(Ids(read), c.ids);
    // A complete reading must leave the error empty; a stopped one is matched by a piece, so the
    // rest of the wording can change.
    if (c.complete) {
      EXPECT_EQ(read.error, "");
    } else {
      EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
    }
  }
}

TEST(GiftwallCatalogue, FillsAnEntryFromItsChildren) {
  // The children come in another order than Gift writes them, with an unknown attribute and an
  // unknown element among them, so the fields must be found by name and not by position.
  const std::string xml =
      "<r><gift id=\"3\" other=\"x\"><marketUrl>https://store.test/a.b</marketUrl><title>Fruit &amp; Co</title>"
      "<packageName>a.b</packageName><icon_imagePath>/icons/a.png</icon_imagePath><detailed>About <b>it</b></detailed>"
      "<unknown>ignored</unknown></gift>" +
      Gift("4", "a.c", "<posterPath>posters/a.GIF</posterPath>") +
      Gift("5", "a.d", "<posterPath>posters/a.png</posterPath>") + "</r>";
  const GiftwallCatalogue::Result read = GiftwallCatalogue::Read(xml, kOwn, kBase);
  ASSERT_TRUE(read.complete) << read.error;
  const GiftwallConfig& a = read.configs.at(3);
  EXPECT_EQ(a.GameId, 3);
  EXPECT_EQ(a.GameName, "Fruit & Co");
  // The text inside the nested b element belongs to the value; only its tags are dropped.
  EXPECT_EQ(a.Detailed, "About it");
  EXPECT_EQ(a.PackageName, "a.b");
  EXPECT_EQ(a.MarketUrl, "https://store.test/a.b");
  EXPECT_EQ(a.IconImagePath, "https://gifts.test//icons/a.png") << "appended unchanged: two slashes";
  EXPECT_EQ(a.PosterPath, "") << "no posterPath is no error";
  EXPECT_EQ(a.gameGifRes, "");
  EXPECT_EQ(read.configs.at(4).PosterPath, "posters/a.GIF");
  // The ending is matched without regard to case. PosterPath keeps the path as written, while
  // gameGifRes gets the base in front and is filled only for a poster that plays.
  EXPECT_EQ(read.configs.at(4).gameGifRes, "https://gifts.test/posters/a.GIF") << "a .gif poster plays";
  EXPECT_EQ(read.configs.at(5).PosterPath, "posters/a.png");
  EXPECT_EQ(read.configs.at(5).gameGifRes, "") << "a still poster is not played";
}

// Hostile documents: each ends in an error or a harmless reading, without a crash and without
// memory growing past a small multiple of the text.
TEST(GiftwallCatalogue, HostileDocumentsEndInAnErrorOrAHarmlessReading) {
  std::string deep;
  // The gift sits below ten thousand open elements, so finding it shows that the reader went all
  // the way down, and not that it gave up early without an error.
  for (int i = 0; i < 10000; ++i) deep += "<n>";
  deep += Gift("1", "a.a");
  for (int i = 0; i < 10000; ++i) deep += "</n>";
  const GiftwallCatalogue::Result nested = GiftwallCatalogue::Read(deep, kOwn, kBase);
  EXPECT_TRUE(nested.complete) << "ten thousand levels are read without recursion";
  EXPECT_EQ(Ids(nested), (std::vector<int>{1}));

  // Each entity repeats the one before ten times. With a at 10 characters, b would be 100 and h
  // 100,000,000, all from a few hundred bytes of text. The ext entity names a local file that must
  // not be read. Both references are put in place of the title T1.
  const std::string laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
      "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
      "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">"
      "<!ENTITY ext SYSTEM \"file:///etc/passwd\">]><r>" +
      Gift("1", "a.a").replace(Gift("1", "a.a").find("T1"), 2, "&h;&ext;") + "</r>";
  const GiftwallCatalogue::Result expanded = GiftwallCatalogue::Read(laughs, kOwn, kBase);
  // Stops the test if the entry is missing, since at() would throw on the next line.
  ASSERT_EQ(expanded.configs.count(1), 1u) << expanded.error;
  EXPECT_EQ(expanded.configs.at(1).GameName, "&h;&ext;") << "the document's own entities are never expanded";

  // 10 << 20 is 10,485,760 characters in one title. The document is refused whole, so not even its
  // one entry is kept.
  const std::string huge =
      "<r>" + Gift("1", "a.a").replace(Gift("1", "a.a").find("T1"), 2, std::string(10 << 20, 'x')) + "</r>";
  const GiftwallCatalogue::Result big = GiftwallCatalogue::Read(huge, kOwn, kBase);
  EXPECT_FALSE(big.complete);
  EXPECT_TRUE(big.configs.empty());
  EXPECT_NE(big.error.find("over the limit"), std::string::npos) << big.error;

  // The id is far beyond the int range, and the error for it must stay short instead of carrying
  // all 5,000 digits into the log.
  const std::string longId = "<r>" + Gift(std::string(5000, '9'), "a.a") + "</r>";
  const GiftwallCatalogue::Result overflow = GiftwallCatalogue::Read(longId, kOwn, kBase);
  EXPECT_FALSE(overflow.complete);
  EXPECT_LT(overflow.error.size(), 200u) << "a huge value is not repeated whole: " << overflow.error.size();

  // The length is given because the text starts with a zero byte; without it the string would end
  // there and only an empty document would be tested.
  const std::string binary("\0\xff<\x01r>\xfe", 7);
  EXPECT_FALSE(GiftwallCatalogue::Read(binary, kOwn, kBase).complete);
}

}  // namespace
