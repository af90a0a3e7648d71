#include "Platform/UI/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "Platform/UI/Camera.h"
#include "Platform/UI/ReferenceFitter.h"
#include "UiTestSupport.h"

using namespace Platform;

namespace {

class CanvasScaling : public UiTest {};

TEST_F(CanvasScaling, EveryPhoneShapeShowsTheWholeReferenceField) {
  struct Screen {
    int width;
    int height;
  };
  // Aspects 0.40, 0.4615 (9:19.5), 0.5625, 0.75 and a few sizes of each.
  const Screen screens[] = {{864, 2160}, {432, 1080},  {1080, 2340}, {1080, 1920},
                            {720, 1280}, {1440, 1920}, {1536, 2048}, {600, 800}};
  for (const Screen& s : screens) {
    Application::SetScreenSize(s.width, s.height);
    canvas->Refresh();
    const Vector2 size = canvas->rectTransform()->rect().size();
    const std::string what = std::to_string(s.width) + "x" + std::to_string(s.height);
    EXPECT_GE(size.x, 1080 - 0.01f) << what;
    EXPECT_GE(size.y, 1920 - 0.01f) << what;
    EXPECT_TRUE(std::fabs(size.x - 1080) < 0.01f || std::fabs(size.y - 1920) < 0.01f)
        << what << " fits one way exactly";
    // The field's corners land on the screen.
    const Vector2 low = canvas->CanvasToScreenPoint({-540, -960});
    const Vector2 high = canvas->CanvasToScreenPoint({540, 960});
    EXPECT_GE(low.x, -0.01f) << what;
    EXPECT_GE(low.y, -0.01f) << what;
    EXPECT_LE(high.x, s.width + 0.01f) << what;
    EXPECT_LE(high.y, s.height + 0.01f) << what;
  }
}

// On a canvas kept 1080 across, a fitted object is laid out as the Expand canvas would be: it
// covers the screen (above a strip kept clear at its bottom), and the whole reference field
// inside it is on screen. A backing carried down through the strip keeps its margin to the
// screen's bottom edge, however often the object is fitted again.
TEST_F(CanvasScaling, AFittedObjectOnACanvasOfFixedWidthShowsTheWholeReference) {
  CanvasScaler* scaler = canvasObject->GetComponent<CanvasScaler>();
  scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
  scaler->matchWidthOrHeight = 0;
  GameObject* menu = CreateUIObject("Menu", canvas->transform());
  RectTransformOf(menu)->Stretch();
  GameObject* backing = CreateUIObject("Backing", menu->transform());
  RectTransformOf(backing)->SetAnchors({0, 0}, {1, 1});
  RectTransformOf(backing)->SetSizeDelta({-40, -40});
  ReferenceFitter* fitter = menu->AddComponent<ReferenceFitter>();
  fitter->reachBelowInset = {"Backing"};
  struct Screen {
    int width, height;
    float scale;
  };
  // Without an inset, and with a strip of 160 canvas units kept clear at the bottom: the object
  // is then fitted to the room above the strip.
  for (const float inset : {0.0f, 160.0f}) {
    fitter->bottomInset = inset;
    for (const Screen& s : {Screen{1080, 2700, 1}, Screen{1080, 2340, 1}, Screen{540, 960, 1},
                            Screen{1260, 2000, 0.8929f}, Screen{1440, 1920, 0.75f}, Screen{600, 800, 0.75f}}) {
      Application::SetScreenSize(s.width, s.height);
      canvas->Refresh();
      fitter->Update();
      const std::string what =
          std::to_string(s.width) + "x" + std::to_string(s.height) + " inset " + std::to_string(inset);
      const RectTransform* rect = RectTransformOf(menu);
      EXPECT_NEAR(canvas->rectTransform()->rect().width, 1080, 0.01f) << what;
      const float roomHeight = 1080.0f * static_cast<float>(s.height) / static_cast<float>(s.width) - inset;
      const float scale = inset == 0 ? s.scale : std::min(1.0f, roomHeight / 1920);
      EXPECT_NEAR(rect->localScale().x, scale, 0.001f) << what;
      // It covers the screen above the strip...
      Vector3 corners[4];
      rect->GetWorldCorners(corners);
      const Vector2 low = canvas->WorldToScreenPoint(corners[0]);
      const Vector2 high = canvas->WorldToScreenPoint(corners[2]);
      EXPECT_NEAR(low.x, 0, 0.05f) << what;
      EXPECT_NEAR(low.y, inset * static_cast<float>(s.width) / 1080, 0.05f) << what;
      EXPECT_NEAR(high.x, s.width, 0.05f) << what;
      EXPECT_NEAR(high.y, s.height, 0.05f) << what;
      // The backing 20 of the object's units inside it at the sides and the top, and above the
      // screen's bottom edge.
      const float margin = 20 * scale * static_cast<float>(s.width) / 1080;
      RectTransformOf(backing)->GetWorldCorners(corners);
      EXPECT_NEAR(canvas->WorldToScreenPoint(corners[0]).y, margin, 0.05f) << what;
      EXPECT_NEAR(canvas->WorldToScreenPoint(corners[0]).x, margin, 0.05f) << what;
      EXPECT_NEAR(canvas->WorldToScreenPoint(corners[2]).y, s.height - margin, 0.05f) << what;
      // ...and is at least the reference, fitting it one way exactly.
      const Vector2 size = rect->rect().size();
      EXPECT_GE(size.x, 1080 - 0.05f) << what;
      EXPECT_GE(size.y, 1920 - 0.05f) << what;
      EXPECT_TRUE(std::fabs(size.x - 1080) < 0.05f || std::fabs(size.y - 1920) < 0.05f || scale == 1) << what;
    }
  }
}

TEST_F(CanvasScaling, TheOtherMatchRules) {
  CanvasScaler scaler;
  scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
  EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(1080, 2340), 2340.0f / 1920);
  scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
  scaler.matchWidthOrHeight = 0;
  EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(540, 2000), 0.5f);
  scaler.matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(540, 960), 0.5f);
  EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(0, 960), 1) << "no screen yet";
}

TEST_F(CanvasScaling, ScreenCanvasAndWorldPointsConvertBothWays) {
  Application::SetScreenSize(540, 1170);  // factor 0.5
  GameObject* cameraObject = GameObject::Create("UICamera");
  Camera* camera = cameraObject->AddComponent<Camera>();
  canvas->SetWorldCamera(camera);
  canvas->Refresh();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  EXPECT_FLOAT_EQ(canvas->pixelsPerWorldUnit(), 50);

  const Vector2 centre{270, 585};
  EXPECT_EQ(canvas->ScreenToWorldPoint(centre).xy(), Vector2(0, 0));
  EXPECT_EQ(canvas->ScreenToCanvasPoint({320, 585}), Vector2(100, 0));
  EXPECT_EQ(canvas->WorldToScreenPoint({1, -2, 0}), Vector2(320, 485));
  // The camera sees what the canvas maps.
  EXPECT_FLOAT_EQ(camera->ScreenToWorldPoint({320, 485, 0}).x, 1);
  EXPECT_FLOAT_EQ(camera->ScreenToWorldPoint({320, 485, 0}).y, -2);
  EXPECT_FLOAT_EQ(camera->WorldToScreenPoint({1, -2, 0}).y, 485);
}

}  // namespace
