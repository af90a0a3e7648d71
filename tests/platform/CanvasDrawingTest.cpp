// What the canvas draws, checked on the pixels of the software renderer (and, for order and
// geometry, on the calls the null renderer records).
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Platform/Render/BuiltinSprites.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/SoftwareRenderer.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasDrawer.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/Text.h"
#include "UiTestSupport.h"

using namespace Platform;

namespace {

// On black, an untouched pixel reads 0 in each channel, and blended white reads as its alpha times
// 255.
constexpr Color kBackground = Color::Hex(0x000000);

// The channels are int rather than bytes, so that -1 can mark a pixel outside the picture and
// differences do not wrap around.
struct Pixel {
  int r, g, b;
};

// Pixels read back from a drawing, top left first.
class Picture {
 public:
  Picture(std::vector<uint8_t> rgba, int width, int height) : rgba_(std::move(rgba)), width_(width), height_(height) {}
  // A position outside records a failure and returns an impossible colour, so the test goes on
  // without reading past the buffer. Rows follow one another at four bytes a pixel: in a picture
  // 400 wide, (200, 100) starts at byte (100 * 400 + 200) * 4 = 160800.
  Pixel At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
      ADD_FAILURE() << "pixel " << x << ", " << y << " is outside the picture";
      return {-1, -1, -1};
    }
    const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
    return {rgba_[i], rgba_[i + 1], rgba_[i + 2]};
  }

 private:
  std::vector<uint8_t> rgba_;
  int width_;
  int height_;
};

// The tolerance absorbs rounding in blending and conversion; half of 255, for example, may come
// out as 127 or 128.
void ExpectColor(Pixel p, int r, int g, int b, const std::string& where, int tolerance = 3) {
  EXPECT_NEAR(p.r, r, tolerance) << where;
  EXPECT_NEAR(p.g, g, tolerance) << where;
  EXPECT_NEAR(p.b, b, tolerance) << where;
}

// A 400 x 400 screen; the canvas is unscaled, so a canvas unit is a pixel and canvas (x, y)
// from the centre is pixel (200 + x, 200 - y).
class CanvasDrawing : public UiTest {
 protected:
  CanvasDrawing() : UiTest(400, 400) {
    // The scaler is switched off before the refresh so that the canvas takes on its unscaled size.
    // The pixel positions in the tests below rely on that one-to-one mapping.
    canvasObject->GetComponent<CanvasScaler>()->SetEnabled(false);
    canvas->Refresh();
  }

  // No sprite is set, so the image shows as a plain rectangle of the given colour.
  Image* Solid(const char* name, Vector2 at, Vector2 size, Color color, Transform* parent = nullptr) {
    Image* image = AddImage(name, at, size, parent);
    image->SetColor(color);
    return image;
  }

  // Uses a fresh renderer for each picture, so nothing from an earlier drawing shows through when
  // a test changes the scene and draws again. The pixels are read after Present, when the frame is
  // finished.
  Picture Draw() {
    SoftwareRenderer renderer(400, 400);
    EXPECT_TRUE(renderer.valid());
    renderer.Clear(kBackground);
    CanvasDrawer::DrawAll(renderer);
    renderer.Present();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer.ReadPixels(rgba, w, h));
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 400);
    return Picture(std::move(rgba), w, h);
  }

  // A sprite of four coloured quadrants: red top left, green top right, blue bottom left,
  // white bottom right.
  static std::shared_ptr<Sprite> Quadrants(int size) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // The lower half adds 2 and the right half adds 1. With size 64, pixel (40, 10) gives 0 +
        // 1 = 1, which is green.
        const int quadrant = (y >= size / 2 ? 2 : 0) + (x >= size / 2 ? 1 : 0);
        static constexpr uint8_t kColors[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
        uint8_t* c = &px[(static_cast<size_t>(y) * size + x) * 4];
        c[0] = kColors[quadrant][0];
        c[1] = kColors[quadrant][1];
        c[2] = kColors[quadrant][2];
        c[3] = 255;
      }
    auto texture = Texture::FromPixels("quadrants", size, size, std::move(px));
    // Point filtering keeps the borders between the quadrants hard; smoothing would mix
    // neighbouring colours.
    texture->filterMode = Texture::FilterMode::Point;
    return Sprite::FromTexture(texture);
  }
};

TEST_F(CanvasDrawing, AScreenshotIsAPngWithTheImagesWhereTheyAre) {
  // Red is centred on pixel (100, 150) and spans x 50 to 150 and y 100 to 200. Green is centred on
  // (300, 300) and spans y 280 to 320. The samples below lie a few pixels inside or outside these
  // edges.
  Solid("red", {-100, 50}, {100, 100}, Color::Hex(0xff0000));
  Solid("green", {100, -100}, {60, 40}, Color::Hex(0x00ff00));
  SoftwareRenderer renderer(400, 400);
  renderer.Clear(Color::Hex(0x202020));
  CanvasDrawer::DrawAll(renderer);
  renderer.Present();
  const std::string path = dataFolder.File("shot.png");
  ASSERT_TRUE(renderer.SavePng(path));

  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  // The picture is checked after a round trip through the PNG file, so the encoding and the order
  // of the rows are tested along with the drawing.
  const auto shot = Texture::Decode("shot", bytes);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), 400);
  ASSERT_EQ(shot->height(), 400);
  auto at = [&](int x, int y) {
    const Color c = shot->GetPixel(x, y);
    return Pixel{Color::Byte(c.r), Color::Byte(c.g), Color::Byte(c.b)};
  };
  ExpectColor(at(100, 150), 255, 0, 0, "red centre");
  ExpectColor(at(55, 105), 255, 0, 0, "red inside its top-left corner");
  ExpectColor(at(45, 150), 0x20, 0x20, 0x20, "left of red");
  ExpectColor(at(100, 95), 0x20, 0x20, 0x20, "above red");
  ExpectColor(at(300, 300), 0, 255, 0, "green centre");
  ExpectColor(at(300, 325), 0x20, 0x20, 0x20, "below green");
  ExpectColor(at(200, 200), 0x20, 0x20, 0x20, "centre is empty");
}

TEST_F(CanvasDrawing, ASpriteKeepsItsOrientation) {
  Image* image = AddImage("sprite", {0, 0}, {10, 10});
  image->SetSprite(Quadrants(64));
  // Replaces the 10 x 10 size with the sprite's own 64 x 64. The image then covers pixels 168 to
  // 232, with the four samples inside and (240, 240) outside.
  image->SetNativeSize();
  EXPECT_EQ(RectTransformOf(image->gameObject())->sizeDelta(), Vector2(64, 64));
  const Picture p = Draw();
  ExpectColor(p.At(180, 180), 255, 0, 0, "top left");
  ExpectColor(p.At(220, 180), 0, 255, 0, "top right");
  ExpectColor(p.At(180, 220), 0, 0, 255, "bottom left");
  ExpectColor(p.At(220, 220), 255, 255, 255, "bottom right");
  ExpectColor(p.At(240, 240), 0, 0, 0, "outside");
}

TEST_F(CanvasDrawing, ASlicedSpriteKeepsItsCornersAndStretchesItsMiddle) {
  // 30 x 30: a 10-pixel red frame around blue, with green edge middles.
  std::vector<uint8_t> px(30 * 30 * 4, 255);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      // Both flags set means a corner, exactly one means the middle of an edge, and none means the
      // centre. Alpha keeps the 255 the buffer was filled with.
      const bool edgeX = x < 10 || x >= 20;
      const bool edgeY = y < 10 || y >= 20;
      uint8_t* c = &px[(static_cast<size_t>(y) * 30 + x) * 4];
      c[0] = edgeX && edgeY ? 255 : 0;
      c[1] = edgeX != edgeY ? 255 : 0;
      c[2] = !edgeX && !edgeY ? 255 : 0;
    }
  auto texture = Texture::FromPixels("frame", 30, 30, std::move(px));
  texture->filterMode = Texture::FilterMode::Point;
  auto sprite = Sprite::Create("frame", texture, Rect(0, 0, 30, 30), {0.5f, 0.5f}, {10, 10, 10, 10});
  ASSERT_TRUE(sprite);
  Image* image = AddImage("sliced", {0, 0}, {300, 90});
  image->SetSprite(sprite);
  image->type = Image::Type::Sliced;
  // The image spans pixels x 50..350, y 155..245.
  const Picture p = Draw();
  ExpectColor(p.At(55, 160), 255, 0, 0, "top-left corner");
  ExpectColor(p.At(345, 240), 255, 0, 0, "bottom-right corner");
  // This tells slicing from plain stretching: at 300 / 30 = 10 times the width the red corner
  // would reach 100 pixels in, and this pixel would be red.
  ExpectColor(p.At(62, 160), 0, 255, 0, "the top edge starts 10 pixels in");
  ExpectColor(p.At(200, 160), 0, 255, 0, "top edge");
  ExpectColor(p.At(55, 200), 0, 255, 0, "left edge");
  ExpectColor(p.At(200, 200), 0, 0, 255, "middle");

  image->fillCenter = false;
  ExpectColor(Draw().At(200, 200), 0, 0, 0, "no middle");
}

TEST_F(CanvasDrawing, AlphaBlendsAndGroupsMultiplyIt) {
  Solid("half", {-100, 0}, {80, 80}, Color(1, 1, 1, 0.5f));
  GameObject* group = CreateUIObject("group", canvas->transform());
  group->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Solid("inGroup", {0, 0}, {80, 80}, Color::White(), group->transform());
  GameObject* inner = CreateUIObject("inner", group->transform());
  // The inner group's alpha multiplies with that of the group around it: 0.5 * 0.5 = 0.25, and
  // 0.25 * 255 is about 64.
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Solid("inTwoGroups", {100, 0}, {80, 80}, Color::White(), inner->transform());
  const Picture p = Draw();
  ExpectColor(p.At(100, 200), 128, 128, 128, "half alpha over black");
  ExpectColor(p.At(200, 200), 128, 128, 128, "a group at half");
  ExpectColor(p.At(300, 200), 64, 64, 64, "two groups at half", 4);
}

TEST_F(CanvasDrawing, ARotatedImageTurnsAroundItsPivot) {
  Image* bar = Solid("bar", {0, 0}, {200, 20}, Color::Hex(0xffff00));
  ExpectColor(Draw().At(280, 200), 255, 255, 0, "lying");
  // The angle is in degrees. Upright, the bar covers x 190 to 210 and y 100 to 300, so the pixel
  // at (280, 200) that was lit before must now be empty.
  bar->transform()->SetLocalRotation(90);
  const Picture p = Draw();
  ExpectColor(p.At(200, 120), 255, 255, 0, "standing, top");
  ExpectColor(p.At(200, 280), 255, 255, 0, "standing, bottom");
  ExpectColor(p.At(280, 200), 0, 0, 0, "no longer lying");
}

TEST_F(CanvasDrawing, MasksClipTheirChildrenAndNestedMasksIntersect) {
  // This mask covers pixels 100 to 300 both ways. The red bar reaches from x 5 to 395, so its
  // pixel at x 350 has to be cut off.
  Image* outer = Solid("outer", {0, 0}, {200, 200}, Color::Hex(0x0000ff));
  outer->gameObject()->AddComponent<RectMask2D>();
  Solid("wide", {0, 0}, {390, 20}, Color::Hex(0xff0000), outer->transform());
  GameObject* inner = CreateUIObject("inner", outer->transform());
  // The inner mask is centred on pixel (250, 150) and covers x 150 to 350 and y 50 to 250.
  // Together with the outer mask that leaves x 150 to 300 and y 100 to 250.
  RectTransformOf(inner)->SetAnchoredPosition({50, 50});
  RectTransformOf(inner)->SetSizeDelta({200, 200});
  inner->AddComponent<RectMask2D>();
  // The offset undoes that of the inner mask, so the green bar stands at the centre of the screen.
  // Row 250 is the first one below the inner mask, and the outer blue shows there.
  Solid("tall", {-50, -50}, {20, 390}, Color::Hex(0x00ff00), inner->transform());
  const Picture p = Draw();
  ExpectColor(p.At(150, 200), 255, 0, 0, "inside the mask");
  ExpectColor(p.At(350, 200), 0, 0, 0, "cut off by the mask");
  ExpectColor(p.At(200, 150), 0, 255, 0, "inside both masks");
  ExpectColor(p.At(200, 250), 0, 0, 255, "outside the inner mask");
}

TEST_F(CanvasDrawing, ARadialFillSweepsClockwiseFromTheTop) {
  Image* dial = Solid("dial", {0, 0}, {200, 200}, Color::Hex(0xff00ff));
  dial->type = Image::Type::Filled;
  dial->fillMethod = Image::FillMethod::Radial360;
  dial->fillOrigin = Image::Origin360Top;
  // A quarter turn from the top covers just the top right quarter.
  dial->fillAmount = 0.25f;
  Picture p = Draw();
  ExpectColor(p.At(250, 150), 255, 0, 255, "top right quarter");
  ExpectColor(p.At(150, 150), 0, 0, 0, "top left");
  ExpectColor(p.At(250, 250), 0, 0, 0, "bottom right");
  // 0.6 of a turn is 216 degrees. That takes in the bottom right quarter, from 90 to 180, and
  // stops 36 degrees into the bottom left, so the top left stays empty.
  dial->fillAmount = 0.6f;
  p = Draw();
  ExpectColor(p.At(250, 250), 255, 0, 255, "bottom right after 60%");
  ExpectColor(p.At(150, 150), 0, 0, 0, "top left still empty");
}

TEST_F(CanvasDrawing, TextIsDrawnInsideItsRectangleWithItsOutline) {
  GameObject* object = CreateUIObject("label", canvas->transform());
  RectTransformOf(object)->SetSizeDelta({300, 100});
  auto* text = object->AddComponent<Text>();
  text->SetText("HI");
  text->fontSize = 80;
  text->alignment = TextAnchor::MiddleCenter;
  text->SetColor(Color::Hex(0xffffff));
  const Picture plain = Draw();
  int lit = 0;
  // Bright pixels are counted over the whole box instead of being checked one by one, so the test
  // does not depend on the exact shape or place of the letters.
  for (int y = 150; y < 250; ++y)
    for (int x = 50; x < 350; ++x) lit += plain.At(x, y).r > 200;
  EXPECT_GT(lit, 500) << "the letters show";
  for (int x = 0; x < 400; x += 7) EXPECT_LT(plain.At(x, 120).r, 10) << "nothing above the box";

  text->outlineColor = Color::Hex(0xff0000);
  text->outlineWidth = 4;
  const Picture outlined = Draw();
  int ring = 0;
  for (int y = 150; y < 250; ++y)
    for (int x = 50; x < 350; ++x) {
      const Pixel px = outlined.At(x, y);
      // Low green is what separates the outline from the letters: white pixels are bright in red
      // too, and the black background fails the red test.
      ring += px.r > 200 && px.g < 60;
    }
  EXPECT_GT(ring, 200) << "a red ring around white letters";
}

TEST_F(CanvasDrawing, CanvasesDrawBySortingOrderThenHierarchy) {
  // The red channel carries a number from 1 to 4 that gives the expected drawing position.
  const Color colors[] = {Color::Hex(0x010000), Color::Hex(0x020000), Color::Hex(0x030000), Color::Hex(0x040000)};
  // This canvas is created before the images expected beneath it, so drawing in order of creation
  // would put it first. Its sorting order has to move it to the end.
  GameObject* top = CreateUIObject("topCanvas");
  top->AddComponent<Canvas>()->sortingOrder = 1;
  Solid("onTop", {0, 0}, {10, 10}, colors[3], top->transform());
  Image* parent = Solid("parent", {0, 0}, {10, 10}, colors[0]);
  Solid("child", {0, 0}, {10, 10}, colors[1], parent->transform());
  Solid("sibling", {0, 0}, {10, 10}, colors[2]);

  NullRenderer renderer(400, 400);
  renderer.Clear(kBackground);
  CanvasDrawer::DrawAll(renderer);
  std::vector<float> order;
  // Walks the vertices and not just the calls, since one call may hold several rectangles. A
  // rectangle has four vertices, so every fourth one stands for it, and r * 255 gives back its
  // number.
  for (const auto& call : renderer.calls())
    for (size_t i = 0; i < call.vertices.size(); i += 4) order.push_back(call.vertices[i].color.r * 255);
  ASSERT_EQ(order.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(order[static_cast<size_t>(i)], i + 1, 0.01f) << i;
}

TEST_F(CanvasDrawing, APressedButtonIsDrawnSmaller) {
  Image* image = Solid("button", {0, 0}, {200, 100}, Color::White());
  image->gameObject()->AddComponent<Button>();
  // Draws the scene again on each call and measures the distance between the first two corners, so
  // it gives the width as drawn and not the one stored in the rectangle.
  auto width = [&] {
    NullRenderer renderer(400, 400);
    renderer.Clear(kBackground);
    CanvasDrawer::DrawAll(renderer);
    const auto& v = renderer.calls().at(0).vertices;
    return v[1].x - v[0].x;
  };
  EXPECT_NEAR(width(), 200, 0.01f);
  Press({0, 0});
  // A pressed button is drawn at 95 percent of its size: 200 * 0.95 = 190. No frame is run in
  // between, so the change has to show at once.
  EXPECT_NEAR(width(), 190, 0.01f);
  Release({0, 0});
  EXPECT_NEAR(width(), 200, 0.01f);
}

}  // namespace

namespace {

// A sprite of the left, red half of a red and blue page, turned and reaching past the screen's
// edge: only its own texels are drawn (the software renderer once sampled the whole page there).
TEST_F(CanvasDrawing, ATurnedSpritePastTheEdgeDrawsOnlyItsOwnTexels) {
  // A large page, blue but for the red square of the sprite away from its corner.
  constexpr int kPage = 1024;
  std::vector<uint8_t> rgba(static_cast<size_t>(kPage) * kPage * 4);
  for (int y = 0; y < kPage; ++y)
    for (int x = 0; x < kPage; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * kPage + x) * 4];
      // Marks the same square as the sprite's rectangle below, texels 600 to 899 both ways, so a
      // blue pixel on the screen can only come from outside the sprite.
      const bool mine = x >= 600 && x < 900 && y >= 600 && y < 900;
      p[0] = mine ? 255 : 0;
      p[2] = mine ? 0 : 255;
      p[3] = 255;
    }
  auto page = Texture::FromPixels("page", kPage, kPage, std::move(rgba));
  auto red =
      std::make_shared<Sprite>("red", page, Rect(600, 600, 300, 300), Vector2{0.5f, 0.5f}, Sprite::Border{}, 1.0f);
  // 300 texels are stretched over 700 pixels around pixel (260, 240). Turned by 20 degrees, the
  // image still reaches past the screen's edges.
  Image* image = AddImage("turned", {60, -40}, {700, 700});
  image->SetSprite(red);
  image->transform()->SetLocalRotation(20);
  const Picture p = Draw();
  int reds = 0;
  // Every second pixel both ways gives 200 * 200 = 40000 samples.
  for (int y = 0; y < 400; y += 2)
    for (int x = 0; x < 400; x += 2) {
      const Pixel px = p.At(x, y);
      EXPECT_LT(px.b, 40) << "blue texel at " << x << "," << y;
      reds += px.r > 200;
      // Stops at the first blue pixel, as a wrongly sampled picture could otherwise report
      // thousands of failures.
      if (px.b >= 40) return;
    }
  // An empty picture holds no blue either, so the sprite must also be seen to have been drawn.
  EXPECT_GT(reds, 1000);
}

}  // namespace
