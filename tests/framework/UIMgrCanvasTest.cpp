// The UI manager's canvas: real layers and panels, drawn and hit in layer order.
#include "BundleBuilder.h"
#include "Platform/Assets/BuiltinTemplates.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Core/Input.h"
#include "Platform/Host/PlatformComponents.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasDrawer.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/EventTrigger.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "TestSupport.h"

using namespace Platform;

namespace {

// A panel that covers the screen with one image and holds one button in its middle.
class CoverPanel : public BasePanel {
 public:
  // The cover is created before the button, so the button is drawn over it and receives a tap in
  // the middle. The button keeps the default image colour, which lets the drawing test tell the
  // two apart by red value.
  void Awake() override {
    GameObject* cover = CreateUIObject("Cover", transform());
    RectTransformOf(cover)->Stretch();
    cover->AddComponent<Image>()->SetColor(Color::Hex(0x112233));
    GameObject* object = CreateUIObject("okBtn", transform());
    RectTransformOf(object)->SetSizeDelta({300, 120});
    object->AddComponent<Image>();
    object->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
  }
  // The tests look at placement, drawing and taps, so showing and hiding need no work of their
  // own.
  void ShowMe() override {}
  void HideMe() override {}
  int clicks = 0;
};
// Two types are needed because panels are shown and hidden by type, and their templates carry the
// type's name.
class MiddlePanel : public CoverPanel {};
class SystemPanel : public CoverPanel {};

// A panel template of the bundle "ui": a stretched root with the panel's component.
std::string PanelTemplate(const std::string& name) {
  // Anchors from 0 to 1 with a zero size delta make the root fill its parent. The name serves both
  // as the object's name and as the registered component type to attach.
  return R"({"name": ")" + name + R"(", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": ")" +
         name + R"("}]})";
}

class UIMgrCanvas : public EngineTest {
 protected:
  // Input and the screen size are static state, so both are set afresh for each test. The
  // registered names must match the types named in the templates.
  UIMgrCanvas() {
    Input::Reset();
    Application::SetScreenSize(540, 1170);
    RegisterPlatformComponents();
    RegisterBuiltinTemplates();
    // Static, so the field tables outlive the constructor that registers them.
    static const RecordFields<MiddlePanel> middleFields;
    static const RecordFields<SystemPanel> systemFields;
    ComponentRegistry::Register<MiddlePanel>("MiddlePanel", middleFields);
    ComponentRegistry::Register<SystemPanel>("SystemPanel", systemFields);
    bundles.File("ui", "MiddlePanel.json", PanelTemplate("MiddlePanel"))
        .File("ui", "SystemPanel.json", PanelTemplate("SystemPanel"));
    bundles.Pack();
  }
  BundleBuilder bundles;
  // Point (270, 585) is the middle of the 540 by 1170 screen, so this does not fit a test that has
  // changed the size. Press and release are given a frame apiece.
  void TapCentre() {
    for (auto type : {PointerEvent::Type::Down, PointerEvent::Type::Up}) {
      Input::QueuePointer(type, {270, 585});
      Frames(1);
    }
  }
  // Shows a panel synchronously and returns null if its callback did not run within the call.
  template <class T>
  T* Show(E_UILayer layer) {
    T* shown = nullptr;
    UIMgr::Instance()->ShowPanel<T>(
        layer, [&](T* panel) { shown = panel; }, true);
    return shown;
  }
};

TEST_F(UIMgrCanvas, TheCanvasIsScaledAndItsLayersAndPanelsFillIt) {
  UIMgr& ui = *UIMgr::Instance();
  Canvas* canvas = ui.CurCanvas();
  ASSERT_TRUE(canvas);
  ASSERT_TRUE(canvas->gameObject()->GetComponent<CanvasScaler>());
  EXPECT_EQ(canvas->worldCamera(), ui.CurCamera());
  EXPECT_EQ(ui.CurEventSystem(), EventSystem::current());
  ASSERT_TRUE(EventSystem::current());
  const Rect full = canvas->rectTransform()->rect();
  // The canvas is 1080 wide on a 540 pixel screen, a factor of 2, so 1170 pixels become 2340
  // units.
  EXPECT_FLOAT_EQ(full.width, 1080);
  EXPECT_FLOAT_EQ(full.height, 2340);

  MiddlePanel* panel = Show<MiddlePanel>(E_UILayer::Middle);
  ASSERT_TRUE(panel);
  const char* names[] = {"Bottom", "Middle", "Top", "System"};
  // The enum values 0 to 3 serve both as the lookup key and as the expected sibling index, so the
  // enum order is also the drawing order.
  for (int i = 0; i < 4; ++i) {
    Transform* layer = ui.GetLayerFather(static_cast<E_UILayer>(i));
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->gameObject()->name(), names[i]);
    EXPECT_EQ(layer->GetSiblingIndex(), i) << "drawn in their order";
    EXPECT_EQ(RectTransformOf(layer->gameObject())->rect(), full);
  }
  EXPECT_EQ(RectTransformOf(panel->gameObject())->rect(), full);

  // A new screen size reaches the canvas by the next frame; the canvas stays 1080 across.
  Application::SetScreenSize(600, 800);
  Frames(1);
  EXPECT_EQ(RectTransformOf(panel->gameObject())->rect().size(), canvas->rectTransform()->rect().size());
  EXPECT_NEAR(canvas->rectTransform()->rect().width, 1080, 0.01f);
  // 600 pixels map to 1080 units, a factor of 1.8, so 800 pixels become 1440 units.
  EXPECT_NEAR(canvas->rectTransform()->rect().height, 1440, 0.01f);
}

TEST_F(UIMgrCanvas, APanelOnAHigherLayerIsDrawnOverAndTakesTheTaps) {
  MiddlePanel* middle = Show<MiddlePanel>(E_UILayer::Middle);
  TapCentre();
  EXPECT_EQ(middle->clicks, 1);

  SystemPanel* system = Show<SystemPanel>(E_UILayer::System);
  // Both panels have a button at this point. The tap must reach the upper one and go no further.
  TapCentre();
  EXPECT_EQ(middle->clicks, 1) << "covered by the system panel";
  EXPECT_EQ(system->clicks, 1);

  NullRenderer renderer(540, 1170);
  renderer.Clear(Color::Black());
  CanvasDrawer::DrawAll(renderer);
  ASSERT_FALSE(renderer.calls().empty());
  // Quads in drawing order: the middle panel's cover and button, then the system panel's.
  std::vector<float> reds;
  // A quad has four vertices, so reading every fourth one gives one red value per quad: 0x11 for a
  // cover and 1 for a button.
  for (const auto& call : renderer.calls())
    for (size_t i = 0; i < call.vertices.size(); i += 4) reds.push_back(call.vertices[i].color.r);
  EXPECT_EQ(reds, (std::vector<float>{0x11 / 255.0f, 1, 0x11 / 255.0f, 1}));

  UIMgr::Instance()->HidePanel<SystemPanel>();
  TapCentre();
  EXPECT_EQ(middle->clicks, 2) << "a hidden panel takes nothing";
}

TEST_F(UIMgrCanvas, ACustomPointerListenerHearsItsKindOnTheControlAndTheButtonStillClicks) {
  MiddlePanel* panel = Show<MiddlePanel>(E_UILayer::Middle);
  ASSERT_TRUE(panel);
  Image* control = panel->transform()->Find("okBtn")->gameObject()->GetComponent<Image>();
  ASSERT_TRUE(control);
  // The control starts without a dispatcher, so the one found later was added by the listener
  // calls.
  EXPECT_FALSE(control->gameObject()->GetComponent<EventTrigger>());
  std::vector<std::string> heard;
  Vector2 downAt;
  UIMgr::AddCustomEventListener(control, EventTriggerType::PointerDown, [&](PointerEventData& data) {
    heard.push_back("down");
    downAt = data.position;
  });
  UIMgr::AddCustomEventListener(control, EventTriggerType::PointerUp,
                                [&](PointerEventData&) { heard.push_back("up"); });
  UIMgr::AddCustomEventListener(control, EventTriggerType::PointerDown,
                                [&](PointerEventData&) { heard.push_back("down 2"); });
  EventTrigger* trigger = control->gameObject()->GetComponent<EventTrigger>();
  ASSERT_TRUE(trigger);
  std::vector<EventTrigger*> triggers;
  control->gameObject()->GetComponentsInChildren<EventTrigger>(triggers);
  // Three calls share one EventTrigger, which holds an entry for each of them.
  EXPECT_EQ(triggers.size(), 1u) << "one dispatcher";
  EXPECT_EQ(trigger->entries().size(), 3u) << "one entry per call";

  TapCentre();
  // The two press listeners run in the order they were added, and the release comes last although
  // it was added between them.
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "down 2", "up"}));
  // The listener receives the position in screen pixels, as it was queued, not in canvas units.
  EXPECT_EQ(downAt, (Vector2{270, 585}));
  EXPECT_EQ(panel->clicks, 1) << "the click kind is not taken: the button keeps it";

  UIMgr::AddCustomEventListener(nullptr, EventTriggerType::PointerDown, [](PointerEventData&) {});
  // A null control is reported and otherwise ignored. It is the sole error, so the three earlier
  // calls logged none.
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"UIMgr: AddCustomEventListener without a control"}));
}

}  // namespace
