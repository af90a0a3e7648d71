// Textures, atlases and fonts as the content hands them over.
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

#include "Platform/Render/Font.h"
#include "Platform/Render/SpriteAtlas.h"
#include "Platform/Render/Texture.h"
#include "Platform/Render/TransparentBleed.h"
#include "TestSupport.h"

using namespace Platform;

namespace {

// An opaque white page, for tests that care about its size and not its content. The width is
// widened before multiplying so that the byte count is computed in size_t.
std::shared_ptr<Texture> Page(int width, int height) {
  return Texture::FromPixels("page", width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 255));
}

TEST(SpriteAtlases, FramesBecomeNamedSpritesWithPivotAndBorder) {
  LogRecorder log;
  // Only the first two frames can be used: "outside" would end at x = 100 + 64 = 164 on a page 128
  // wide, and "broken" has text where a number belongs. They are dropped one by one, with an error
  // each, and the rest of the atlas stays.
  const char* json = R"({"frames":{
      "btn":{"x":0,"y":0,"w":64,"h":32,"pivotX":0.5,"pivotY":0.25,"border":[8,4,8,4]},
      "icon":{"x":64,"y":0,"w":32,"h":32},
      "outside":{"x":100,"y":0,"w":64,"h":32},
      "broken":{"x":"left","y":0,"w":1,"h":1}},
    "width":128,"height":64})";
  auto atlas = SpriteAtlas::FromJson("UiAtlas", json, Page(128, 64));
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->spriteCount(), 2u);
  auto btn = atlas->GetSprite("btn");
  ASSERT_TRUE(btn);
  EXPECT_EQ(btn->rect(), Rect(0, 0, 64, 32));
  EXPECT_EQ(btn->pivot(), Vector2(0.5f, 0.25f));
  EXPECT_EQ(btn->border(), (Sprite::Border{8, 4, 8, 4}));
  EXPECT_EQ(btn->texture(), atlas->texture()) << "a sprite keeps its page";
  // "icon" starts at x = 64 of 128, hence 0.5. It gives no pivot, so it gets the centre.
  EXPECT_FLOAT_EQ(atlas->GetSprite("icon")->uMin(), 0.5f);
  EXPECT_EQ(atlas->GetSprite("icon")->pivot(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
  EXPECT_EQ(log.errors().size(), 2u) << "one error for each frame left out";

  // The page lives as long as one of its sprites does.
  std::weak_ptr<Texture> page = atlas->texture();
  // With the atlas and "btn" gone, this sprite is the last owner of the page. The weak pointer
  // watches the page without keeping it alive itself.
  std::shared_ptr<Sprite> kept = atlas->GetSprite("icon");
  atlas.reset();
  btn.reset();
  EXPECT_FALSE(page.expired());
  kept.reset();
  EXPECT_TRUE(page.expired());
}

TEST(SpriteAtlases, ATableThatIsNotAFrameTableIsRefused) {
  LogRecorder log;
  // In turn: no text, an array at the top, frames as an array, no frames at all, and a table cut
  // off in the middle. The page passed in is sound, so the refusal has to come from the table.
  for (const char* json : {"", "[]", "{\"frames\":[]}", "{\"width\":4}", "{\"frames\":"})
    EXPECT_EQ(SpriteAtlas::FromJson("bad", json, Page(4, 4)), nullptr) << json;
  // The other way round: the table is acceptable but the page's bytes are no image.
  EXPECT_EQ(SpriteAtlas::FromJson("noPage", "{\"frames\":{}}", std::vector<unsigned char>{1, 2, 3}), nullptr);
}

// A PNG of straight RGBA pixels, rows from the top, with an optional extra chunk after the header.
std::vector<unsigned char> Png(int width, int height, const std::vector<uint8_t>& rgba, const char* extraType = nullptr,
                               const std::vector<unsigned char>& extra = {}) {
  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Writes length, type, data and checksum, with numbers in big-endian order, so a length of 13
  // becomes 0, 0, 0, 13. The length counts the data alone, while the checksum covers type and
  // data; that is why the two are joined in one buffer first.
  auto chunk = [&png](const char* type, const std::vector<unsigned char>& data) {
    const uint32_t size = static_cast<uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<unsigned char>(size >> shift));
    std::vector<unsigned char> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    const uLong crc = crc32(0, body.data(), static_cast<uInt>(body.size()));
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<unsigned char>(crc >> shift));
  };
  // Four bytes each for width and height and five for the format make the 13 bytes that a PNG
  // header must have.
  std::vector<unsigned char> header;
  for (const int side : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<unsigned char>(side >> shift));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, no interlace
  chunk("IHDR", header);
  // The extra chunk goes ahead of the image data, so a decoder has met it by the time it reaches
  // the pixels.
  if (extraType) chunk(extraType, extra);
  // Each row is led by its filter byte, so it takes width * 4 + 1 bytes: a 4 x 4 image gives 4 *
  // 17 = 68 before packing.
  std::vector<unsigned char> rows;
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);  // no filter
    rows.insert(rows.end(), rgba.begin() + y * width * 4, rgba.begin() + (y + 1) * width * 4);
  }
  // compress needs room for the worst case and then writes the real length back into packedSize.
  // Without the resize after it, the chunk would carry unused bytes behind the packed data.
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::vector<unsigned char> packed(packedSize);
  compress(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()));
  packed.resize(packedSize);
  chunk("IDAT", packed);
  chunk("IEND", {});
  return png;
}

TEST(SpriteAtlases, APageOfAnotherSizeThanItsTableSaysIsLogged) {
  LogRecorder log;
  // A page of the wrong size is reported but not refused: the 2 x 2 frame lies within it, so there
  // is still an atlas.
  EXPECT_TRUE(SpriteAtlas::FromJson("One", R"({"frames":{"a":{"x":0,"y":0,"w":2,"h":2}},"width":64,"height":64})",
                                    Page(128, 64)));
  const auto paged = SpriteAtlas::FromTable(
      "Paged",
      R"({"pages":[{"file":"p0.png","width":8,"height":8}],"frames":{"a":{"x":0,"y":0,"w":2,"h":2,"page":0}}})",
      [](const std::string&) { return std::optional(Png(4, 4, std::vector<uint8_t>(4 * 4 * 4, 255))); });
  ASSERT_TRUE(paged);
  // The paged atlas learns the real size only when it reads the page, so a sprite has to be asked
  // for before the second message can appear. The sprite itself is not needed.
  paged->GetSprite("a");
  EXPECT_EQ(log.errors(), (std::vector<std::string>{
                              "Sprite atlas 'One': the table is for a 64x64 page, the page is 128x64",
                              "Sprite atlas 'Paged': the table is for a 8x8 page p0.png, the page is 4x4",
                          }));
}

TEST(Textures, TransparentPixelsTwoStepsFromAShapeTakeItsColour) {
  constexpr int kWidth = 9;
  constexpr int kHeight = 5;
  std::vector<uint8_t> rgba(kWidth * kHeight * 4, 0);
  // One visible red pixel at (4, 2); every other pixel transparent black.
  uint8_t* red = &rgba[(2 * kWidth + 4) * 4];
  // The pointer stands at byte (2 * 9 + 4) * 4 = 88. Only red and alpha are set, which leaves
  // green and blue at 0.
  red[0] = 255;
  red[3] = 255;
  const auto texture = Texture::Decode("dot", Png(kWidth, kHeight, rgba));
  ASSERT_TRUE(texture);
  auto at = [&](int x, int y) { return texture->GetPixel(x, y); };
  EXPECT_EQ(at(4, 2), Color(1, 0, 0, 1)) << "the shape itself is untouched";
  // Diagonal steps count as one: (2, 0) and (6, 4) are two away in both directions and still take
  // the colour, while (1, 2), three columns away, does not.
  for (const auto& [x, y] : {std::pair{3, 2}, {5, 1}, {4, 4}, {2, 0}, {6, 4}}) {
    EXPECT_EQ(at(x, y).r, 1) << x << "," << y << " within two pixels takes the shape's colour";
    EXPECT_EQ(at(x, y).a, 0) << x << "," << y << " and stays transparent";
  }
  EXPECT_EQ(at(1, 2), Color(0, 0, 0, 0)) << "three pixels away nothing changes";
  EXPECT_EQ(at(8, 0), Color(0, 0, 0, 0)) << "nor at the far corner";
}

TEST(Textures, APngBledWhenItWasMadeDecodesToTheSameBytesWithoutBleedingAgain) {
  constexpr int kWidth = 7;
  constexpr int kHeight = 6;
  std::vector<uint8_t> rgba(kWidth * kHeight * 4, 0);
  for (const auto& [x, y] : {std::pair{3, 2}, {4, 2}, {3, 3}}) {
    uint8_t* p = &rgba[(y * kWidth + x) * 4];
    // Gives the three pixels different colours, so that the result depends on how neighbours are
    // combined. Red is 210 at x = 3 and 250 at x = 4, and green is 140 at y = 2 and 110 at y = 3,
    // all within a byte.
    p[0] = static_cast<uint8_t>(90 + x * 40);
    p[1] = static_cast<uint8_t>(200 - y * 30);
    p[3] = 255;
  }
  const auto atLoad = Texture::Decode("unbled", Png(kWidth, kHeight, rgba));
  std::vector<uint8_t> bled = rgba;
  TransparentBleed::Apply(bled, kWidth, kHeight);
  std::vector<uint8_t> twice = bled;
  TransparentBleed::Apply(twice, kWidth, kHeight);
  EXPECT_EQ(twice, bled) << "bleeding again changes nothing";
  // As bleeding twice changes nothing, equal bytes here cannot show that the second bleed was
  // skipped. The unbled image with the same mark, further down, shows that.
  const auto marked = Texture::Decode("bled", Png(kWidth, kHeight, bled, TransparentBleed::kPngChunk));
  ASSERT_TRUE(atLoad);
  ASSERT_TRUE(marked);
  EXPECT_EQ(marked->pixels(), atLoad->pixels());

  // The mark is believed: unbled pixels that carry it are left as they are.
  const auto believed = Texture::Decode("unbled, marked", Png(kWidth, kHeight, rgba, TransparentBleed::kPngChunk));
  ASSERT_TRUE(believed);
  EXPECT_EQ(believed->pixels(), rgba);
}

TEST(Textures, DecodingRefusesWhatIsNoImageOrTooLarge) {
  LogRecorder log;
  // A PNG header that claims 100000 x 10 pixels.
  std::vector<unsigned char> huge = {0x89, 'P',  'N',  'G',  '\r', '\n', 0x1a, '\n', 0,  0, 0, 13, 'I', 'H', 'D',
                                     'R',  0x00, 0x01, 0x86, 0xa0, 0,    0,    0,    10, 8, 6, 0,  0,   0};
  const std::vector<unsigned char> junk = {'n', 'o', 't'};
  // The width bytes 0x000186a0 are 100000. The data ends right after the header's fields, so there
  // are no pixels that could be decoded.
  EXPECT_EQ(Texture::Decode("huge", huge), nullptr);
  EXPECT_EQ(Texture::Decode("junk", junk), nullptr);
  EXPECT_EQ(Texture::Decode("empty", std::vector<unsigned char>{}), nullptr);
  EXPECT_EQ(Texture::FromPixels("short", 4, 4, std::vector<uint8_t>(10)), nullptr);
  // The buffer has exactly the size that these dimensions need, unlike the 10 bytes for 4 x 4
  // above, where 64 are needed. Only the side, one over the limit, can be the reason here.
  EXPECT_EQ(Texture::FromPixels("wide", Texture::kMaxSide + 1, 1, std::vector<uint8_t>((Texture::kMaxSide + 1) * 4)),
            nullptr);
  // Kept to be decoded later only when the header is sound: the rest is refused at once.
  EXPECT_EQ(Texture::FromEncoded("huge", huge), nullptr);
  EXPECT_EQ(Texture::FromEncoded("junk", junk), nullptr);
  EXPECT_EQ(Texture::FromEncoded("empty", {}), nullptr);
  // One error for each refusal: three from Decode, two from FromPixels and three from FromEncoded.
  EXPECT_EQ(log.errors().size(), 8u);
}

TEST(Textures, AnEncodedTextureDecodesAtItsFirstPixelsAndAgainAfterLettingThemGo) {
  LogRecorder log;
  std::vector<uint8_t> rgba(6 * 3 * 4, 0);
  // Green and alpha rise by 20 a pixel and wrap past 255: the last pixel, at i = 68, gets 340 -
  // 256 = 84. Only the first pixel has alpha 0, which gives the bleeding something to fill.
  for (size_t i = 0; i < rgba.size(); i += 4) rgba[i + 1] = rgba[i + 3] = static_cast<uint8_t>(i * 5);
  const std::vector<unsigned char> png = Png(6, 3, rgba);
  const auto eager = Texture::Decode("eager", png);
  ASSERT_TRUE(eager);

  const auto lazy = Texture::FromEncoded("lazy", png);
  ASSERT_TRUE(lazy);
  EXPECT_EQ(lazy->width(), 6);
  EXPECT_EQ(lazy->height(), 3);
  EXPECT_FALSE(lazy->pixelsInMemory());
  // Asking for the pixels is what decodes them, so the check that they are in memory has to come
  // after this.
  EXPECT_EQ(lazy->pixels(), eager->pixels()) << "the same pixels, bled the same";
  EXPECT_TRUE(lazy->pixelsInMemory());
  // Taken once the pixels are decoded, to be compared after they have been released and decoded
  // again.
  const uint64_t version = lazy->version();

  lazy->ReleasePixels();
  EXPECT_FALSE(lazy->pixelsInMemory());
  EXPECT_EQ(lazy->GetPixel(5, 2), eager->GetPixel(5, 2)) << "decoded again on demand";
  EXPECT_EQ(lazy->version(), version) << "the same pixels: nothing to upload again";

  // Pixels that did not come from the file, or replaced it, are never let go.
  eager->ReleasePixels();
  EXPECT_TRUE(eager->pixelsInMemory());
  std::vector<uint8_t> white(rgba.size(), 255);
  // Once replaced, the pixels can no longer be had from the encoded bytes, so releasing them would
  // lose the white image.
  ASSERT_TRUE(lazy->SetPixels(white));
  lazy->ReleasePixels();
  EXPECT_TRUE(lazy->pixelsInMemory());
  EXPECT_EQ(lazy->pixels(), white);
  EXPECT_TRUE(log.errors().empty());
}

TEST(Textures, EveryKindOfPngDecodesToTheSameBytes) {
  // Half-transparent colours and a transparent pixel beside them, so bleeding shows too.
  std::vector<uint8_t> rgba(5 * 4 * 4);
  // Spreads the values over the byte range. No alpha comes out as 0 or 255 by this formula, so the
  // first pixel, cleared below, is the only transparent one.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 37 + 11);
  rgba[3] = 0;
  const auto plain = Texture::Decode("plain", Png(5, 4, rgba));
  // A significant-bits chunk says nothing that changes the bytes, but takes the general decoder.
  const auto general = Texture::Decode("general", Png(5, 4, rgba, "sBIT", {8, 8, 8, 8}));
  ASSERT_TRUE(plain);
  ASSERT_TRUE(general);
  // Both decoding paths have to agree on every byte, including the colour bled into the
  // transparent first pixel.
  EXPECT_EQ(plain->pixels(), general->pixels());
  // Bytes 4 to 7 are 159, 196, 233 and 14. The colours must come back undimmed although alpha is
  // only 14, so they are not multiplied by it.
  EXPECT_EQ(plain->GetPixel(1, 0), Color(rgba[4] / 255.0f, rgba[5] / 255.0f, rgba[6] / 255.0f, rgba[7] / 255.0f));
}

TEST(Fonts, RenderedTextsAreCachedWithinBounds) {
  const auto font = Font::Default();
  ASSERT_TRUE(font);
  const auto a = font->RenderText("Score 10", 32, 0, Color::White());
  ASSERT_TRUE(a);
  // Compares the pointers, not the images: the same request must return the very same texture. The
  // two checks after it change only the size and only the colour, and each must give another
  // texture.
  EXPECT_EQ(font->RenderText("Score 10", 32, 0, Color::White()), a) << "the same text is drawn once";
  EXPECT_NE(font->RenderText("Score 10", 33, 0, Color::White()), a);
  EXPECT_NE(font->RenderText("Score 10", 32, 0, Color::Hex(0xff0000)), a);
  const auto outlined = font->RenderText("Score 10", 32, 0, Color::White(), Color::Black(), 3);
  ASSERT_TRUE(outlined);
  // An outline 3 wide adds 3 on the left and 3 on the right.
  EXPECT_EQ(outlined->width(), a->width() + 6) << "an outline pads each side";
  EXPECT_EQ(font->RenderText("", 32, 0, Color::White()), nullptr);

  // Each text is different, so none can be served from the cache and every one asks for a new
  // entry. Both limits, the number of texts and their bytes, must hold afterwards.
  for (int i = 0; i < 400; ++i) font->RenderText("line " + std::to_string(i), 20, 0, Color::White());
  EXPECT_LE(font->cachedTextCount(), Font::kMaxCachedTexts);
  EXPECT_LE(font->cachedTextBytes(), Font::kMaxCachedBytes);
  EXPECT_GT(a->width(), 0) << "an evicted text stays valid for whoever holds it";
}

TEST(Fonts, ABadFontFileIsRefused) {
  LogRecorder log;
  // Bytes that are no font and a path that does not exist must both give null, so callers have to
  // check the result before using it.
  EXPECT_EQ(Font::FromBytes("junk", {1, 2, 3, 4}), nullptr);
  EXPECT_EQ(Font::FromFile("/nonexistent/font.ttf"), nullptr);
}

}  // namespace
