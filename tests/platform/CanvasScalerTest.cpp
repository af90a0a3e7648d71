#include "Platform/UI/CanvasScaler.h"

#include "Platform/UI/Camera.h"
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
  const Screen screens[] = {{864, 2160}, {432, 1080}, {1080, 2340}, {1080, 1920}, {720, 1280},
                            {1440, 1920}, {1536, 2048}, {600, 800}};
  for (const Screen& s : screens) {
    Application::SetScreenSize(s.width, s.height);
    canvas->Refresh();
    const Vector2 size = canvas->rectTransform()->rect().size();
    const std::string what = std::to_string(s.width) + "x" + std::to_string(s.height);
    EXPECT_GE(size.x, 1080 - 0.01f) << what;
    EXPECT_GE(size.y, 1920 - 0.01f) << what;
    EXPECT_TRUE(std::fabs(size.x - 1080) < 0.01f || std::fabs(size.y - 1920) < 0.01f) << what << " fits one way exactly";
    // The field's corners land on the screen.
    const Vector2 low = canvas->CanvasToScreenPoint({-540, -960});
    const Vector2 high = canvas->CanvasToScreenPoint({540, 960});
    EXPECT_GE(low.x, -0.01f) << what;
    EXPECT_GE(low.y, -0.01f) << what;
    EXPECT_LE(high.x, s.width + 0.01f) << what;
    EXPECT_LE(high.y, s.height + 0.01f) << what;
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
