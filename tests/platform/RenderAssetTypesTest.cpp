// Atlases, textures and fonts read from bundles, as the game's loaders ask for them.
#include <fstream>
#include <iterator>

#include "BundleBuilder.h"
#include "Platform/Assets/AssetBundle.h"
#include "Platform/Core/TextAsset.h"
#include "Platform/Render/Font.h"
#include "Platform/Render/RenderAssetTypes.h"
#include "Platform/Render/SoftwareRenderer.h"
#include "Platform/Render/SpriteAtlas.h"
#include "TestSupport.h"

using namespace Platform;

namespace {

// Reads in binary so that image and font bytes arrive unchanged. A path that cannot be opened
// gives an empty string, not an error, so a missing font shows up only in the checks that use it.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Supplies the page image that the atlas tests pack into bundles. Its 64 x 32 size has to agree
// with the width and height written in their frame tables, and its two flat halves let a single
// pixel tell which part of the page was read.
class RenderAssets : public EngineTest {
 protected:
  // A 64 x 32 page: green left half, red right half.
  std::string PagePng() {
    // The page is drawn and saved by the renderer itself, then read back as PNG bytes, so the
    // tests need no image file beside them. Present comes before SavePng so that the finished
    // frame is what gets written.
    SoftwareRenderer page(64, 32);
    page.Clear(Color::Hex(0x00ff00));
    page.FillRect(Rect(32, 0, 32, 32), Color::Hex(0xff0000));
    page.Present();
    const std::string path = dataFolder.File("page.png");
    EXPECT_TRUE(page.SavePng(path));
    return Bytes(path);
  }
};

TEST_F(RenderAssets, ABundleGivesAtlasesTexturesAndFonts) {
  RenderAssetTypes::Register();
  RenderAssetTypes::Register();  // once is enough; twice does no harm
  // The image and the frame table share the base name "UIAtlas", so the type asked for has to
  // decide which entry a load returns. The checks below ask for that one name as an atlas, as a
  // texture and with no type.
  BundleBuilder bundles;
  bundles.File("spriteatlas", "UIAtlas.png", PagePng())
      .File("spriteatlas", "UIAtlas.json",
            R"({"frames":{"go":{"x":0,"y":0,"w":32,"h":32},"stop":{"x":32,"y":0,"w":32,"h":32,"border":[4,4,4,4]}},)"
            R"("width":64,"height":32})")
      .File("font", "ui.ttf", Bytes("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"))
      .Pack();
  const auto atlasBundle = AssetBundle::LoadFromFile(bundles.BundlePath("spriteatlas"));
  ASSERT_TRUE(atlasBundle);

  const auto atlas = atlasBundle->LoadAsset<SpriteAtlas>("UIAtlas");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->spriteCount(), 2u);
  const auto stop = atlas->GetSprite("stop");
  ASSERT_TRUE(stop);
  // GetPixel takes coordinates on the page, not within the sprite: x = 40 is past the middle at 32
  // and therefore red.
  const Color inside = stop->texture()->GetPixel(40, 10);
  EXPECT_NEAR(inside.r, 1, 0.01f);
  EXPECT_NEAR(inside.g, 0, 0.01f);
  EXPECT_EQ(stop->border().left, 4);

  const auto page = atlasBundle->LoadAsset("UIAtlas", AssetType::Of<Texture>());
  ASSERT_TRUE(std::dynamic_pointer_cast<Texture>(page));
  EXPECT_EQ(std::dynamic_pointer_cast<Texture>(page)->width(), 64);
  EXPECT_TRUE(std::dynamic_pointer_cast<TextAsset>(atlasBundle->LoadAsset("UIAtlas")))
      << "by name alone the frame table stays a text";

  const auto fontBundle = AssetBundle::LoadFromFile(bundles.BundlePath("font"));
  ASSERT_TRUE(fontBundle);
  const auto font = fontBundle->LoadAsset<Font>("ui");
  ASSERT_TRUE(font);
  EXPECT_GT(font->MeasureWidth("Fruit", 40), 0);
}

TEST_F(RenderAssets, APageDrawnInSoftwareLetsItsPixelsGoAndDrawsTheSameInTheNextRenderer) {
  RenderAssetTypes::Register();
  BundleBuilder bundles;
  bundles.File("spriteatlas", "UIAtlas.png", PagePng())
      .File("spriteatlas", "UIAtlas.json", R"({"frames":{"all":{"x":0,"y":0,"w":64,"h":32}},"width":64,"height":32})")
      .Pack();
  const auto bundle = AssetBundle::LoadFromFile(bundles.BundlePath("spriteatlas"));
  ASSERT_TRUE(bundle);
  const auto atlas = bundle->LoadAsset<SpriteAtlas>("UIAtlas");
  ASSERT_TRUE(atlas);
  const auto sprite = atlas->GetSprite("all");
  ASSERT_TRUE(sprite);
  // A plain reference is enough because the sprite, held until the end of the test, keeps its
  // texture alive across both renderers.
  const Texture& page = *sprite->texture();

  // Two renderers one after the other, as two screenshots are taken.
  std::vector<uint8_t> shots[2];
  // The first round lets the page's pixels go after drawing, so the second renderer can match it
  // only if they are decoded again from the encoded bytes.
  for (std::vector<uint8_t>& shot : shots) {
    SoftwareRenderer screen(64, 32);
    // The quad covers the 64 x 32 screen with the whole page, one texel to a pixel, and white
    // corners leave the colours as they are. The two triangles share the diagonal from corner 0 to
    // corner 2.
    const Vertex corners[] = {{0, 0, Color::White(), 0, 0},
                              {64, 0, Color::White(), 1, 0},
                              {64, 32, Color::White(), 1, 1},
                              {0, 32, Color::White(), 0, 1}};
    const int quad[] = {0, 1, 2, 0, 2, 3};
    screen.DrawTriangles(&page, corners, quad);
    screen.Present();
    EXPECT_FALSE(page.pixelsInMemory()) << "SDL holds its own copy; the file's bytes give them again";
    int width = 0;
    int height = 0;
    ASSERT_TRUE(screen.ReadPixels(shot, width, height));
  }
  // Two blank shots would be equal too, so the checks after this one look at real colours. A
  // byte's index is (y * 64 + x) * 4 + channel: for x = 8, y = 10 and green that is 648 * 4 + 1 =
  // 2593.
  EXPECT_EQ(shots[1], shots[0]);
  // RGBA of a pixel in each half: green on the left, red on the right.
  EXPECT_EQ(shots[0][(10 * 64 + 8) * 4 + 1], 255);
  EXPECT_EQ(shots[0][(10 * 64 + 50) * 4 + 0], 255);
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(RenderAssets, TheUiFontComesFromTheContentWhenItIsThere) {
  // Clearing the default makes the next Default() choose again, whatever an earlier test left
  // behind.
  Font::SetDefault(nullptr);
  Application::SetStreamingAssetsPath(dataFolder.File("no-content"));
  ASSERT_TRUE(Font::Default());
  EXPECT_EQ(Font::Default()->name(), "DejaVuSans-Bold") << "the system's face without content";

  BundleBuilder bundles;
  bundles.File("font", "ui.ttf", Bytes("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")).Pack();
  // The default has to be cleared again after packing, or the system's face chosen above could
  // still be returned. Both faces come from the same kind of file, so the name is what tells them
  // apart: the bundled one is called after its entry, "ui".
  Font::SetDefault(nullptr);
  ASSERT_TRUE(Font::Default());
  EXPECT_EQ(Font::Default()->name(), "ui");
  // Leaves no default behind that came from this test's content.
  Font::SetDefault(nullptr);
}

// Two pages, as the content generator splits an atlas of fruit themes: "one" on the first,
// "two" and "wall" on the second; "wall" is opaque.
BundleBuilder& PagedAtlas(BundleBuilder& bundles, const std::string& png) {
  // Both pages are made from the same bytes, which the caller chooses, so a damaged image can be
  // put in as well. The builder is returned unpacked: the caller may add more files and must call
  // Pack itself.
  return bundles.File("spriteatlas", "Paged.1.png", png)
      .File("spriteatlas", "Paged.2.png", png)
      .File(
          "spriteatlas", "Paged.json",
          R"({"frames":{"one":{"x":0,"y":0,"w":32,"h":32,"page":0},)"
          R"("two":{"x":0,"y":0,"w":32,"h":32,"page":1},"wall":{"x":32,"y":0,"w":32,"h":32,"page":1,"opaque":true}},)"
          R"("pages":[{"file":"Paged.1.png","width":64,"height":32},{"file":"Paged.2.png","width":64,"height":32}]})");
}

TEST_F(RenderAssets, AnAtlasOfSeveralPagesHoldsAPageOnlyWhileOneOfItsSpritesIsUsed) {
  RenderAssetTypes::Register();
  BundleBuilder bundles;
  PagedAtlas(bundles, PagePng()).Pack();
  auto bundle = AssetBundle::LoadFromFile(bundles.BundlePath("spriteatlas"));
  ASSERT_TRUE(bundle);
  const auto atlas = bundle->LoadAsset<SpriteAtlas>("Paged");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->spriteCount(), 3u);
  EXPECT_EQ(atlas->pageCount(), 2u);
  EXPECT_FALSE(atlas->pageHeld(0));
  EXPECT_FALSE(atlas->pageHeld(1)) << "reading the atlas reads no page";

  // Held in a variable that can be reset, because the page's life is followed through the sprites
  // that use it. From here on page 1 must be held and page 0 must not.
  auto two = atlas->GetSprite("two");
  ASSERT_TRUE(two);
  EXPECT_FALSE(atlas->pageHeld(0));
  EXPECT_TRUE(atlas->pageHeld(1));
  EXPECT_FALSE(atlas->pageDecoded(1)) << "a sprite needs no pixels until they are drawn or read";
  EXPECT_EQ(two->texture()->width(), 64) << "the page's size is known without decoding";
  EXPECT_FALSE(two->opaque());
  auto wall = atlas->GetSprite("wall");
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall->texture(), two->texture()) << "sprites of one page share it";
  EXPECT_TRUE(wall->opaque());
  // Reading a pixel is what forces the decoding, so pageDecoded(1) changes from false to true
  // between the check above and the one below.
  EXPECT_NEAR(wall->texture()->GetPixel(40, 10).r, 1, 0.01f);
  EXPECT_TRUE(atlas->pageDecoded(1));
  EXPECT_EQ(atlas->GetSprite("two"), two) << "a sprite in use is handed out again";

  // The sprites are released one at a time: the page must survive the first release, since "wall"
  // still uses it, and go with the second.
  two.reset();
  EXPECT_TRUE(atlas->pageDecoded(1)) << "kept while one of its sprites is";
  wall.reset();
  EXPECT_FALSE(atlas->pageHeld(1)) << "let go with its last sprite";
  EXPECT_FALSE(atlas->pageDecoded(1));

  // The bundle closed and gone: what was read before still reads its pages.
  bundle->Unload();
  bundle.reset();
  // "one" is on page 0, which nothing has asked for so far. Its image is therefore first needed
  // after the bundle is gone, and the atlas must still be able to get at the bytes.
  const auto one = atlas->GetSprite("one");
  ASSERT_TRUE(one);
  EXPECT_EQ(one->rect(), Rect(0, 0, 32, 32));
  EXPECT_NEAR(one->texture()->GetPixel(10, 10).g, 1, 0.01f);
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(RenderAssets, APageThatIsMissingOrDoesNotDecodeGivesNoSprite) {
  RenderAssetTypes::Register();
  BundleBuilder bundles;
  // The second page's bytes are no image, and a frame lies beyond its page.
  bundles.File("spriteatlas", "Paged.1.png", PagePng())
      .File("spriteatlas", "Paged.2.png", "not a png")
      .File("spriteatlas", "Paged.json",
            R"({"frames":{"one":{"x":0,"y":0,"w":32,"h":32,"page":0},"two":{"x":0,"y":0,"w":32,"h":32,"page":1},)"
            R"("far":{"x":60,"y":0,"w":32,"h":32,"page":0},"lost":{"x":0,"y":0,"w":32,"h":32,"page":2}},)"
            R"("pages":[{"file":"Paged.1.png","width":64,"height":32},{"file":"Paged.2.png","width":64,"height":32}]})")
      .Pack();
  const auto bundle = AssetBundle::LoadFromFile(bundles.BundlePath("spriteatlas"));
  ASSERT_TRUE(bundle);
  const auto atlas = bundle->LoadAsset<SpriteAtlas>("Paged");
  ASSERT_TRUE(atlas);
  // "far" would end at x = 60 + 32 = 92 on a page 64 wide, and "lost" names page 2 where only 0
  // and 1 exist; each costs one error. "two" still counts, because its frame is valid and its page
  // has not been read yet.
  EXPECT_EQ(atlas->spriteCount(), 2u) << "frames off their page or on no page are left out";
  EXPECT_EQ(log.errors().size(), 2u);
  EXPECT_TRUE(atlas->GetSprite("one"));
  EXPECT_EQ(atlas->GetSprite("two"), nullptr);
  EXPECT_EQ(log.errors().size(), 3u) << "the page that does not decode is reported";
}

TEST_F(RenderAssets, APageDamagedPastItsHeaderIsReportedWhenDrawnAndDrawsNothing) {
  RenderAssetTypes::Register();
  // A sound header (signature and size) with the image data cut off, as a truncated download
  // or a damaged bundle row would leave it.
  const std::string whole = PagePng();
  // A PNG's signature takes 8 bytes and its header chunk 25, so the first 60 bytes keep the size
  // readable and end soon after it.
  const std::string cut = whole.substr(0, 60);
  BundleBuilder bundles;
  PagedAtlas(bundles, cut)
      .File("spriteatlas", "UIAtlas.png", cut)
      .File("spriteatlas", "UIAtlas.json", R"({"frames":{"go":{"x":0,"y":0,"w":32,"h":32}},"width":64,"height":32})")
      .Pack();
  const auto bundle = AssetBundle::LoadFromFile(bundles.BundlePath("spriteatlas"));
  ASSERT_TRUE(bundle);
  // Runs the same checks on an atlas with a list of pages and on one with a single page image,
  // since both must treat a damaged page alike.
  for (const char* name : {"Paged", "UIAtlas"}) {
    SCOPED_TRACE(name);
    // The log keeps growing over both rounds, so errors are counted from where each round starts.
    const size_t before = log.errors().size();
    const auto atlas = bundle->LoadAsset<SpriteAtlas>(name);
    ASSERT_TRUE(atlas);
    const auto sprite = atlas->GetSprite(std::string(name) == "Paged" ? "two" : "go");
    ASSERT_TRUE(sprite) << "its size is in the header: the sprite exists";
    EXPECT_EQ(log.errors().size(), before);

    SoftwareRenderer screen(64, 32);
    // The blue background makes a transparent result visible: had the page been drawn as black or
    // white, the pixel read below would not show that nothing was painted over it.
    screen.Clear(Color::Hex(0x0000ff));
    const Vertex corners[] = {{0, 0, Color::White(), 0, 0},
                              {64, 0, Color::White(), 1, 0},
                              {64, 32, Color::White(), 1, 1},
                              {0, 32, Color::White(), 0, 1}};
    const int quad[] = {0, 1, 2, 0, 2, 3};
    screen.DrawTriangles(sprite->texture().get(), corners, quad);
    // The second draw must add no further error; the count below allows just one for both.
    screen.DrawTriangles(sprite->texture().get(), corners, quad);
    screen.Present();
    ASSERT_EQ(log.errors().size(), before + 1) << "reported once, when first drawn";
    EXPECT_NE(log.errors().back().find("cannot decode"), std::string::npos) << log.errors().back();
    std::vector<uint8_t> drawn;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(screen.ReadPixels(drawn, width, height));
    // Byte 2 is the blue channel of the top left pixel, which the quad covers.
    EXPECT_EQ(drawn[2], 255) << "drawn as transparent: the blue below shows";
    EXPECT_EQ(sprite->texture()->GetPixel(40, 10).a, 0);
  }
}

TEST_F(RenderAssets, AnAtlasWithoutItsPageIsNoAtlas) {
  RenderAssetTypes::Register();
  BundleBuilder bundles;
  // The table has neither a list of pages nor an image of the same name beside it, so there is
  // nothing for its sprites to draw from.
  bundles.File("spriteatlas", "Lonely.json", R"({"frames":{}})").Pack();
  const auto bundle = AssetBundle::LoadFromFile(bundles.BundlePath("spriteatlas"));
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->LoadAsset<SpriteAtlas>("Lonely"), nullptr);
  EXPECT_FALSE(log.errors().empty());
}

}  // namespace
