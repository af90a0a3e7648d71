// The same game on every screen shape: the real game started on screens from 0.40 to 0.75
// (width / height), each in a fresh run of the app, its box measured from the live play field
// and held against the 9:19.5 phone's; the challenge plank reaches across the box; the menus
// and the field's controls stay on screen and clear of the bottom banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "BattleFieldSupport.h"
#include "ManagerReset.h"
#include "Platform/Ads/MobileAds.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Physics/HingeJoint2D.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/Game/Battle/Guide.h"
#include "Scripts/Game/UI/AdMobLoadingPanel.h"
#include "Scripts/Game/UI/ConsentPanel.h"
#include "Scripts/Game/UI/FailLine.h"
#include "Scripts/Game/UI/FailPanel.h"
#include "Scripts/Game/UI/GiftPanel.h"
#include "Scripts/Game/UI/MainPanel.h"
#include "Scripts/Game/UI/PausePanel.h"
#include "Scripts/Game/UI/SettingPanel.h"
#include "Scripts/Game/UI/SkinPanel.h"

namespace {

using Platform::Vector3;

struct Shape {
  int width, height;
};
// 9:19.5 first: the phone the others are held against.
constexpr Shape kPhone{1080, 2340};
constexpr Shape kShapes[] = {{1080, 2700}, {1080, 2340}, {1080, 1920}, {1260, 2000}, {1440, 1920}};

std::string Name(const Shape& shape) { return std::to_string(shape.width) + "x" + std::to_string(shape.height); }

// One run of the app on a screen of one shape. Each shape needs its own run: the lobby picks the
// fruit scale once per run.
class ShapeRun : public BattleField {
 public:
  explicit ShapeRun(Shape shape) {
    Platform::Application::SetScreenSize(shape.width, shape.height);
    Boot();
    Seconds(4.5);
    GameDataMgr::Instance()->generalData.isLoadGuide = true;
  }
  void TestBody() override {}
  using BattleField::Enter;
  using BattleField::Home;
  using BattleField::panel;
  using EngineTest::Seconds;

  // The box of a battle of `mode` as it starts, in world units.
  struct Box {
    float innerWidth = 0;
    // From the floor (the plank's top in the challenge) to the fail line's lower edge.
    float height = 0;
    // A watermelon at the run's fruit scale, and the smallest fruit.
    float watermelon = 0;
    float cherryRadius = 0;
    // The plank's length, its middle's x, and its tilt limit in degrees (challenge only).
    float plankLength = 0;
    float plankMiddle = 0;
    float plankLimit = 0;
    float left = 0, right = 0;
    float canvasWidth = 0;
    // The fail line's upper edge, in screen pixels from the bottom.
    float lineTop = 0;
    // The lowest point the fruits rest on at any plank tilt, and the bottom banner's top, in
    // screen pixels from the bottom; the field's buttons' lowest edge likewise.
    float lowestRest = 0;
    float bannerTop = 0;
    float buttonsBottom = 0;
    float RoomInWatermelons() const { return innerWidth * height / (watermelon * watermelon); }
  };

  Box Measure(int mode) {
    Box box;
    Enter(mode);
    if (!panel) {
      ADD_FAILURE() << "no play field";
      return box;
    }
    Seconds(0.5);  // the waiting fruit's pop-in
    box.left = ExtentOf(panel->leftwallTrans.Get()).maxX;
    box.right = ExtentOf(panel->rightwallTrans.Get()).minX;
    box.innerWidth = box.right - box.left;
    const Extent failLine = ExtentOf(panel->failLine->transform());
    const float line = failLine.minY;
    float floor = ExtentOf(panel->bottomTrans.Get()).maxY;
    const Platform::Canvas* canvas = UIMgr::Instance()->CurCanvas();
    box.canvasWidth = ExtentOf(canvas->transform()).Width();
    box.lineTop = canvas->WorldToScreenPoint({0, failLine.maxY, 0}).y;
    if (mode == 1) {
      Platform::GameObject* plank = panel->SeesawPlank();
      const auto* collider = plank->GetComponent<Platform::BoxCollider2D>();
      const Vector3 scale = plank->transform()->lossyScale();
      const Extent level = ExtentOf(plank->transform());
      floor = level.maxY;
      box.plankLength = collider->size().x * scale.x;
      box.plankMiddle = (level.minX + level.maxX) / 2;
      const auto* hinge = plank->GetComponent<Platform::HingeJoint2D>();
      box.plankLimit = std::max(std::abs(hinge->limits().min), std::abs(hinge->limits().max));
      const float tilt = box.plankLimit * std::numbers::pi_v<float> / 180;
      box.lowestRest = canvas->WorldToScreenPoint({level.minX, floor - box.plankLength / 2 * std::sin(tilt), 0}).y;
    } else {
      box.lowestRest = canvas->WorldToScreenPoint({0, floor, 0}).y;
    }
    box.height = line - floor;
    FruitItem* waiting = panel->CurFruit();
    if (!waiting) {
      ADD_FAILURE() << "no waiting fruit";
      return box;
    }
    const auto fruitSize = [&](E_FruitId id) {
      waiting->Init(id);
      const Vector3 scale = waiting->transform()->lossyScale();
      return waiting->circleCollider->radius() * std::abs(scale.x);
    };
    box.cherryRadius = fruitSize(E_FruitId::Fruit_1);
    box.watermelon = 2 * fruitSize(E_FruitId::Fruit_11);
    for (const auto& banner : adNetwork.Banners())
      if (banner->isVisible())
        box.bannerTop = std::max(box.bannerTop, banner->size().height * Platform::Ads::MobileAds::PixelsPerDp());
    box.buttonsBottom = 1e9f;
    for (const char* name : {"pauseBtn", "adBtn", "ScoreBg"}) {
      Platform::Transform* control = panel->transform()->Find(name);
      if (!control) {
        ADD_FAILURE() << "no " << name;
        continue;
      }
      box.buttonsBottom = std::min(box.buttonsBottom, canvas->WorldToScreenPoint({0, ExtentOf(control).minY, 0}).y);
    }
    return box;
  }

  // The screen in world units.
  Extent Screen() const {
    const Platform::Canvas* canvas = UIMgr::Instance()->CurCanvas();
    const Vector3 low = canvas->ScreenToWorldPoint({0, 0});
    const Vector3 high = canvas->ScreenToWorldPoint({static_cast<float>(Platform::Application::screenWidth()),
                                                     static_cast<float>(Platform::Application::screenHeight())});
    return {low.x, high.x, low.y, high.y};
  }

  // Whether the named parts of the panel P lie on the screen, and its controls above the banner
  // strip; what does not is reported, with the shape. `also` checks more of the panel shown.
  template <class P>
  void ExpectOnScreen(const std::string& shape, const std::vector<std::string>& parts,
                      const std::vector<std::string>& controls = {},
                      const std::function<void(Platform::Transform& root)>& also = {}) {
    UIMgr::Instance()->ShowPanel<P>(E_UILayer::Middle);
    Seconds(1);  // loaded and opened
    P* shown = nullptr;
    UIMgr::Instance()->GetPanel<P>([&](P* p) { shown = p; });
    ASSERT_NE(shown, nullptr) << shape;
    ExpectPartsOnScreen(shape, *shown->transform(), parts);
    ExpectClearOfBannerStrip(shape, *shown->transform(), controls);
    if (also) also(*shown->transform());
    UIMgr::Instance()->HidePanel<P>(true);
    Frames(2);
  }
  // Whether the lines of the text `text`, laid out at the size they are drawn at, end at least
  // `gap` of the panel's units above the top of `below`.
  void ExpectTextAbove(const std::string& shape, Platform::Transform& root, const std::string& text,
                       const std::string& below, float gap) {
    Platform::Transform* textObject = root.Find(text);
    Platform::Transform* belowObject = root.Find(below);
    ASSERT_TRUE(textObject && belowObject) << shape << ": no " << text << " or " << below;
    const auto* label = textObject->gameObject()->GetComponent<Platform::Text>();
    ASSERT_NE(label, nullptr) << shape << ": " << text << " has no text";
    const Platform::Canvas* canvas = UIMgr::Instance()->CurCanvas();
    const float pixelsPerWorld = canvas->WorldToScreenPoint({0, 1, 0}).y - canvas->WorldToScreenPoint({0, 0, 0}).y;
    const float unitsPerWorld = 1 / std::abs(textObject->lossyScale().y);
    const Platform::TextLayout layout = label->Layout(pixelsPerWorld / unitsPerWorld);
    float inkBottom = 0;  // pixels below the text's top edge
    for (const Platform::TextLayout::Run& run : layout.runs()) inkBottom = std::max(inkBottom, run.y + run.height);
    const float lowest = ExtentOf(textObject).maxY - inkBottom / pixelsPerWorld;
    const float room = (lowest - ExtentOf(belowObject).maxY) * unitsPerWorld;
    EXPECT_GE(room, gap) << shape << ": the " << layout.lineCount() << " lines of " << text << " end " << room
                         << " units above " << below;
  }
  // Whether `part` reaches down to the screen's bottom edge but for `margin` of its own units,
  // whether a banner covers that edge now or not.
  void ExpectDownToTheScreenBottom(const std::string& shape, Platform::Transform& root, const std::string& part,
                                   float margin) {
    Platform::Transform* found = root.Find(part);
    ASSERT_NE(found, nullptr) << shape << ": no " << part;
    const float gap = (ExtentOf(found).minY - Screen().minY) / std::abs(found->lossyScale().y);
    EXPECT_NEAR(gap, margin, 0.5f) << shape << ": " << part << " ends " << gap
                                   << " of its units above the screen's bottom";
  }
  // Whether the named controls lie above the banner strip at the screen's bottom, 160 / 1080 of
  // the screen's width high, whether a banner shows now or not.
  void ExpectClearOfBannerStrip(const std::string& shape, Platform::Transform& root,
                                const std::vector<std::string>& controls) {
    const Extent screen = Screen();
    const float stripTop = screen.minY + (screen.maxX - screen.minX) * 160 / 1080;
    for (const std::string& control : controls) {
      Platform::Transform* found = root.Find(control);
      if (!found) {
        ADD_FAILURE() << shape << ": no " << control << " in " << root.gameObject()->name();
        continue;
      }
      const float bottom = ExtentOf(found).minY;
      EXPECT_GE(bottom, stripTop) << shape << ": " << root.gameObject()->name() << "/" << control << " reaches down to "
                                  << bottom << ", into the banner strip below " << stripTop;
    }
  }
  void ExpectPartsOnScreen(const std::string& shape, Platform::Transform& root, const std::vector<std::string>& parts) {
    // Half a canvas unit of slack for rounding.
    constexpr float kSlack = 0.005f;
    const Extent screen = Screen();
    for (const std::string& part : parts) {
      Platform::Transform* found = part.empty() ? &root : root.Find(part);
      if (!found) {
        ADD_FAILURE() << shape << ": no " << part << " in " << root.gameObject()->name();
        continue;
      }
      const Extent e = ExtentOf(found);
      EXPECT_TRUE(e.minX >= screen.minX - kSlack && e.maxX <= screen.maxX + kSlack && e.minY >= screen.minY - kSlack &&
                  e.maxY <= screen.maxY + kSlack)
          << shape << ": " << root.gameObject()->name() << "/" << part << " reaches " << e.minX << ".." << e.maxX
          << " x " << e.minY << ".." << e.maxY << " on a screen of " << screen.minX << ".." << screen.maxX << " x "
          << screen.minY << ".." << screen.maxY;
    }
  }
};

// Runs `body` in a fresh run of the app on each screen, the process-wide state put back between
// runs as between tests.
void OnEachShape(const std::function<void(const Shape&, ShapeRun&)>& body) {
  ManagerResetListener reset;
  const ::testing::TestInfo& info = *::testing::UnitTest::GetInstance()->current_test_info();
  for (const Shape& shape : kShapes) {
    {
      ShapeRun run(shape);
      body(shape, run);
    }
    reset.OnTestEnd(info);
    reset.OnTestStart(info);
  }
}

// The room of the box, its inner width times its height from the floor to the fail line,
// counted in watermelons at the run's fruit scale: within 15 % of the 9:19.5 phone's on every
// shape, in both modes.
TEST(ScreenShapeBox, HoldsThePhonesRoomInFruitsOnEveryShape) {
  std::vector<std::pair<Shape, ShapeRun::Box>> boxes[2];
  OnEachShape([&](const Shape& shape, ShapeRun& run) {
    for (int mode : {0, 1}) {
      boxes[mode].emplace_back(shape, run.Measure(mode));
      run.Home();
    }
  });
  for (int mode : {0, 1}) {
    const auto phone = std::find_if(boxes[mode].begin(), boxes[mode].end(), [](const auto& measured) {
      return measured.first.width == kPhone.width && measured.first.height == kPhone.height;
    });
    ASSERT_NE(phone, boxes[mode].end());
    const float reference = phone->second.RoomInWatermelons();
    ASSERT_GT(reference, 1);
    for (const auto& [shape, box] : boxes[mode]) {
      const float share = box.RoomInWatermelons() / reference;
      EXPECT_GT(share, 0.85f) << Name(shape) << (mode ? " challenge" : " classic") << ": " << box.innerWidth << " x "
                              << box.height << " world units, watermelon " << box.watermelon;
      EXPECT_LT(share, 1.15f) << Name(shape) << (mode ? " challenge" : " classic") << ": " << box.innerWidth << " x "
                              << box.height << " world units, watermelon " << box.watermelon;
      // The box spans the canvas, so the aim, held within the canvas's width, reaches its walls.
      EXPECT_NEAR(box.innerWidth, box.canvasWidth, 0.01f) << Name(shape);
    }
  }
}

// The plank reaches from wall to wall: level, and at its tilt limit, the gap at each end is
// narrower than the smallest fruit, so nothing falls past its ends into the stand.
TEST(ScreenShapeBox, ThePlankSpansTheBoxOnEveryShape) {
  OnEachShape([](const Shape& shape, ShapeRun& run) {
    const ShapeRun::Box box = run.Measure(1);
    EXPECT_NEAR(box.plankMiddle, (box.left + box.right) / 2, 0.01f) << Name(shape);
    const float tilt = box.plankLimit * std::numbers::pi_v<float> / 180;
    const float levelGap = (box.innerWidth - box.plankLength) / 2;
    const float tiltedGap = (box.innerWidth - box.plankLength * std::cos(tilt)) / 2;
    EXPECT_GE(levelGap, 0) << Name(shape) << ": the plank runs into the walls";
    EXPECT_LT(tiltedGap, box.cherryRadius) << Name(shape) << ": a gap of " << tiltedGap << " at the plank's ends, "
                                           << "a cherry's radius " << box.cherryRadius;
  });
}

// Everything the player reads or presses fits the screen and no control reaches into the bottom
// banner's strip; on the play field the bottom banner
// stays below the floor, even below the plank's low end at full tilt, and the buttons stay above
// the box.
TEST(ScreenShapeBox, PanelsAndTheFieldsControlsFitEveryShape) {
  OnEachShape([](const Shape& shape, ShapeRun& run) {
    const std::string name = Name(shape);
    UIMgr::Instance()->GetPanel<MainPanel>([&](MainPanel* lobby) {
      run.ExpectPartsOnScreen(name, *lobby->transform(), {"TopBar", "classicalBtn", "challengeBtn", "Logo"});
    });
    UIMgr::Instance()->GetPanel<MainPanel>([&](MainPanel* lobby) {
      run.ExpectClearOfBannerStrip(name, *lobby->transform(), {"TopBar", "classicalBtn", "challengeBtn"});
    });
    // Its frame runs on behind the strip, so that no band of the lobby shows below it without a
    // banner there.
    run.ExpectOnScreen<SkinPanel>(name, {"Frame", "Tabs", "closeBtn", "skinitemlist"},
                                  {"Tabs", "closeBtn", "skinitemlist", "adBtn", "useBtn", "inuseImg"},
                                  [&](Platform::Transform& skins) {
                                    run.ExpectDownToTheScreenBottom(name, skins, "Frame", 20);
                                    run.ExpectDownToTheScreenBottom(name, skins, "FrameFill", 50);
                                  });
    run.ExpectOnScreen<SettingPanel>(name, {"bg", "bg/Frame", "bg/Title"},
                                     {"bg/musicBtn", "bg/soundBtn", "bg/shakeBtn", "bg/giftBtn", "bg/closeBtn"});
    run.ExpectOnScreen<GiftPanel>(name, {"listBg", "listBg/Frame", "listBg/Title"},
                                  {"listBg/giftlist", "listBg/closeBtn"});
    run.ExpectOnScreen<ConsentPanel>(name, {"Frame"}, {"Frame/personalisedBtn", "Frame/nonPersonalisedBtn"},
                                     [&](Platform::Transform& consent) {
                                       run.ExpectTextAbove(name, consent, "Frame/Body", "Frame/personalisedBtn", 30);
                                     });
    run.ExpectOnScreen<AdMobLoadingPanel>(name, {"Frame"}, {"Frame/confirmBtn"});
    // A new player's first game: the guide plays over the field, its fruits where the player's
    // own would wait, above the fail line.
    GameDataMgr::Instance()->generalData.isLoadGuide = false;
    run.Enter(0);
    Guide* guide = run.panel ? run.panel->gameObject()->GetComponentInChildren<Guide>() : nullptr;
    ASSERT_NE(guide, nullptr) << name;
    run.ExpectPartsOnScreen(name, *guide->transform(), {"bgImg", "Fruit2", "Hand"});
    // The first has dropped already; the second waits two seconds.
    const float lineTop = ExtentOf(run.panel->failLine->transform()).maxY;
    EXPECT_GT(ExtentOf(guide->transform()->Find("Fruit2")).minY, lineTop) << name;
    EXPECT_NEAR(guide->newFruit2->transform()->position().y, run.panel->spawnPos->position().y, 0.001f) << name;
    run.Seconds(8);
    run.Home();
    for (int mode : {0, 1}) {
      const ShapeRun::Box box = run.Measure(mode);
      EXPECT_GT(box.bannerTop, 0) << name << ": the banner is up during a game";
      EXPECT_GT(box.lowestRest, box.bannerTop) << name << (mode ? " challenge" : " classic");
      EXPECT_GT(box.buttonsBottom, box.lineTop) << name << ": the score row stays above the box";
      run.ExpectPartsOnScreen(name, *run.panel->transform(), {"pauseBtn", "adBtn", "ScoreBg", "FailLine", "SpawnPos"});
      run.ExpectOnScreen<PausePanel>(
          name, {"bg", "bg/Frame", "bg/Title"},
          {"bg/musicBtn", "bg/soundBtn", "bg/shakeBtn", "bg/continueBtn", "bg/newgameBtn", "bg/homeBtn"});
      run.ExpectOnScreen<FailPanel>(name, {"Frame"}, {"Frame/restartBtn", "Frame/continueBtn"});
      run.Home();
    }
  });
}

}  // namespace
