/*
 * Checks which UI object a pointer event reaches and which callbacks follow from it. The tests lay
 * out graphics on the fixture's canvas, then either ask for the name of the object under a point
 * or drive presses, moves and releases, and look at click counters and recorded event names. Order
 * of creation matters: a later sibling lies over an earlier one, so graphics are stacked by adding
 * them in turn. The last test leaves the UI out and steps a headless host to check which frame
 * queued input belongs to.
 */
#include "Platform/UI/EventSystem.h"

#include <vector>

#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventTrigger.h"
#include "Platform/UI/ScrollRect.h"
#include "UiTestSupport.h"

using namespace Platform;

namespace {

class PointerRouting : public UiTest {
 protected:
  // A button with a click counter.
  Button* AddButton(const std::string& name, Vector2 at, Vector2 size, int& clicks, Transform* parent = nullptr) {
    Image* image = AddImage(name, at, size, parent);
    auto* button = image->gameObject()->AddComponent<Button>();
    // The counter is captured by reference, so it has to outlive every click the button can still
    // get.
    button->onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }
};

// Records the pointer events it gets.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBackKeyHandler {
 public:
  void OnPointerDown(PointerEventData&) override { seen.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { seen.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { seen.push_back("click"); }
  void OnBackKey() override { seen.push_back("back"); }
  std::vector<std::string> seen;
};

TEST_F(PointerRouting, TheTopmostRaycastTargetIsHit) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table can capture nothing and get the upper
    // image as their argument.
    void (*change)(Image* upper);
    const char* expected;
  };
  const Case cases[] = {
      {"the later sibling is on top", [](Image*) {}, "upper"},
      {"a graphic that is no raycast target is passed over", [](Image* u) { u->raycastTarget = false; }, "lower"},
      {"an inactive object is passed over", [](Image* u) { u->gameObject()->SetActive(false); }, "lower"},
      {"a disabled graphic is passed over", [](Image* u) { u->SetEnabled(false); }, "lower"},
      {"an invisible graphic still catches the pointer", [](Image* u) { u->SetAlpha(0); }, "upper"},
      {"a group that does not block raycasts is passed over",
       [](Image* u) { u->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "lower"},
      {"moving it first puts it under", [](Image* u) { u->transform()->SetAsFirstSibling(); }, "lower"},
  };
  for (const Case& c : cases) {
    // Each case builds under a root of its own, which is switched off at the end so that its
    // images do not catch the points of the next case.
    GameObject* root = CreateUIObject(c.what, canvas->transform());
    AddImage("lower", {0, 0}, {400, 400}, root->transform());
    Image* upper = AddImage("upper", {100, 0}, {400, 400}, root->transform());
    c.change(upper);
    // Across, lower spans -200 to 200 and upper -100 to 300. So x = 50 lies in both, -150 in lower
    // alone, and 500 in neither, which gives an empty name.
    EXPECT_EQ(HitAt({50, 0}), c.expected) << c.what;
    EXPECT_EQ(HitAt({-150, 0}), "lower") << c.what;
    EXPECT_EQ(HitAt({500, 500}), "") << c.what;
    root->SetActive(false);
  }
}

TEST_F(PointerRouting, ALaterLayerAndAHigherCanvasOrderAreOnTop) {
  GameObject* middle = CreateUIObject("Middle", canvas->transform());
  GameObject* system = CreateUIObject("System", canvas->transform());
  // The image on the later layer is made first, so what puts it on top is the order of the layers
  // and not that of the images.
  AddImage("panelOnSystem", {0, 0}, {200, 200}, system->transform());
  AddImage("panelOnMiddle", {0, 0}, {1000, 1000}, middle->transform());
  EXPECT_EQ(HitAt({0, 0}), "panelOnSystem");
  // The small panel reaches only 100 from the centre, the large one 500, so this point lies in the
  // large one alone.
  EXPECT_EQ(HitAt({300, 300}), "panelOnMiddle");

  GameObject* overlay = CreateUIObject("Overlay");
  overlay->AddComponent<CanvasScaler>();
  overlay->AddComponent<Canvas>()->sortingOrder = 5;
  AddImage("overlayImage", {0, 0}, {50, 50}, overlay->transform());
  EXPECT_EQ(HitAt({0, 0}), "overlayImage");
  // The new order counts at the very next hit test. At -1 the whole overlay falls behind the first
  // canvas, although it was created later.
  overlay->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(HitAt({0, 0}), "panelOnSystem");
}

TEST_F(PointerRouting, AClickNeedsDownAndUpOnTheSameButton) {
  int clicks = 0;
  int otherClicks = 0;
  AddButton("play", {0, 0}, {300, 100}, clicks);
  AddButton("other", {0, 400}, {300, 100}, otherClicks);

  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  // Tried in both directions, so that neither button may click on the press alone or on the
  // release alone.
  Press({0, 0});
  Release({0, 400});
  Press({0, 400});
  Release({0, 0});
  EXPECT_EQ(clicks, 1) << "down and up on different buttons is no click";
  EXPECT_EQ(otherClicks, 0);
  // Sliding off and back on before letting go still clicks.
  Press({0, 0});
  MoveTo({0, 30});
  Release({5, 0});
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRouting, CoveringGraphicsDecideWhoGetsTheClick) {
  int clicks = 0;
  Button* button = AddButton("play", {0, 0}, {300, 100}, clicks);
  Image* label = AddImage("label", {0, 0}, {200, 60}, button->transform());
  label->raycastTarget = false;
  Tap({0, 0});
  EXPECT_EQ(clicks, 1) << "a label that is no raycast target lets the click through";

  label->raycastTarget = true;
  Tap({0, 0});
  EXPECT_EQ(clicks, 2) << "a child graphic hands the click up to its button";

  // Unlike the label, the cover is not a child of the button, so a tap it catches is not handed up
  // to that button.
  Image* cover = AddImage("cover", {0, 0}, {1080, 1920});
  Tap({0, 0});
  EXPECT_EQ(clicks, 2) << "a panel over it takes the tap";
  cover->gameObject()->SetActive(false);
  Tap({0, 0});
  EXPECT_EQ(clicks, 3) << "a hidden panel takes nothing";
}

TEST_F(PointerRouting, AButtonThatIsNotInteractableNeitherClicksNorLetsThrough) {
  int lowerClicks = 0;
  int clicks = 0;
  AddButton("below", {0, 0}, {300, 300}, lowerClicks);
  Button* button = AddButton("locked", {0, 0}, {300, 100}, clicks);
  button->SetInteractable(false);
  Tap({0, 0});
  EXPECT_EQ(clicks, 0);
  // The locked button lies over the one below and still catches the pointer, so the tap ends there
  // without any click.
  EXPECT_EQ(lowerClicks, 0);

  button->SetInteractable(true);
  // The button's own switch is on again, so only the group on the same object can be what stops
  // the click.
  button->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  Tap({0, 0});
  EXPECT_EQ(clicks, 0) << "a group can switch interaction off";
  // A click made from code is held to the same rule as one from the pointer.
  button->Click();
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerRouting, APressedButtonShrinksUntilReleased) {
  int clicks = 0;
  Button* button = AddButton("play", {0, 0}, {300, 100}, clicks);
  EXPECT_FLOAT_EQ(button->DrawScale(), 1);
  Press({0, 0});
  EXPECT_TRUE(button->isPressed());
  EXPECT_FLOAT_EQ(button->DrawScale(), 0.95f);
  EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1) << "the hit area stays the same";
  Release({140, 0});
  EXPECT_FLOAT_EQ(button->DrawScale(), 1);
  EXPECT_EQ(clicks, 1) << "an edge that looked shrunk still clicks";
}

TEST_F(PointerRouting, ADragStartedOnAButtonScrollsItsScrollViewAndDoesNotClick) {
  Image* view = AddImage("view", {0, 0}, {600, 600});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  // Without limits and without inertia, the content's position depends on the finger's travel
  // alone and can be checked exactly.
  scroll->movementType = ScrollRect::MovementType::Unrestricted;
  scroll->inertia = false;
  GameObject* content = CreateUIObject("content", view->transform());
  RectTransformOf(content)->SetSizeDelta({600, 2000});
  scroll->SetContent(RectTransformOf(content));
  int clicks = 0;
  AddButton("item", {0, 0}, {500, 150}, clicks, content->transform());

  Press({0, 0});
  MoveTo({0, 40});
  MoveTo({0, 120});
  // The press landed on the item, but the drag goes to the scroll view further up among its
  // parents.
  EXPECT_EQ(events->draggedObject(), view->gameObject());
  Release({0, 120});
  EXPECT_EQ(clicks, 0);
  // The content has moved by the full 120 from the press, so the distance covered before the drag
  // was recognised is not lost.
  EXPECT_NEAR(RectTransformOf(content)->anchoredPosition().y, 120, 0.5f);

  // The item has moved along with the content, so its centre is now at 120.
  Tap({0, 120});
  EXPECT_EQ(clicks, 1) << "a tap on the moved item still clicks it";
}

TEST_F(PointerRouting, TheViewportClipsHitsOnItsContent) {
  Image* view = AddImage("view", {0, 0}, {400, 200});
  view->gameObject()->AddComponent<ScrollRect>();
  int clicks = 0;
  AddButton("inside", {0, 0}, {100, 100}, clicks, view->transform());
  // The view is 200 high and ends 100 above its centre, so this button lies wholly outside it
  // although it is its child.
  AddButton("outside", {0, 300}, {100, 100}, clicks, view->transform());
  // Placed under everything else at the same spot as the outside button, so it can be hit only if
  // that button is clipped away.
  AddImage("behind", {0, 300}, {100, 100})->transform()->SetAsFirstSibling();
  EXPECT_EQ(HitAt({0, 0}), "inside");
  EXPECT_EQ(HitAt({0, 300}), "behind");
}

TEST_F(PointerRouting, AnEventTriggerGetsItsKindsWithTheEventData) {
  Image* image = AddImage("target", {0, 0}, {200, 200});
  auto* trigger = image->gameObject()->AddComponent<EventTrigger>();
  std::vector<std::string> seen;
  Vector2 downAt;
  trigger->AddEntry(EventTriggerType::PointerDown, [&](PointerEventData& data) {
    seen.push_back("down");
    downAt = data.position;
  });
  trigger->AddEntry(EventTriggerType::PointerClick, [&](PointerEventData&) { seen.push_back("click"); });
  Tap({10, 20});
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "click"}));
  // The tap is given in canvas coordinates while the event data carries a screen position, so the
  // expected point is converted first.
  EXPECT_EQ(downAt, Screen({10, 20}));
}

TEST_F(PointerRouting, HandlersSeeDownUpAndClickInOrderAndTheTopmostGetsTheBackKey) {
  Image* lower = AddImage("lower", {0, 0}, {200, 200});
  auto* back = lower->gameObject()->AddComponent<Recorder>();
  Image* upper = AddImage("upper", {0, 0}, {100, 100});
  auto* front = upper->gameObject()->AddComponent<Recorder>();
  Tap({0, 0});
  EXPECT_EQ(front->seen, (std::vector<std::string>{"down", "up", "click"}));
  // The lower object handles the same events, yet gets none of them: the topmost one keeps them to
  // itself.
  EXPECT_TRUE(back->seen.empty());

  // A queued key is delivered only when a frame runs.
  Input::QueueKey(KeyCode::Escape);
  Frames(1);
  EXPECT_EQ(front->seen.back(), "back");
  upper->gameObject()->SetActive(false);
  Input::QueueKey(KeyCode::Escape);
  Frames(1);
  // A single entry also shows that the first key press, taken by the upper object, was not passed
  // on.
  EXPECT_EQ(back->seen, (std::vector<std::string>{"back"}));
}

TEST(Input, EventsBelongToTheFrameThatTakesThem) {
  // Input keeps its state statically, so it is reset here and again at the end to keep this test
  // and others from affecting each other.
  Input::Reset();
  Engine engine;
  HeadlessHost host(engine);
  Input::QueuePointer(PointerEvent::Type::Down, {10, 20});
  host.RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
  EXPECT_EQ(Input::FrameEvents().size(), 1u);
  host.RunFrames(1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "down lasts one frame";
  // The button counts as held in frames without any event, until an up event is taken.
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::FrameEvents().empty());
  // Both events wait in the queue, and the same frame takes them together.
  Input::QueuePointer(PointerEvent::Type::Up, {30, 40});
  Input::QueueKey(KeyCode::Escape);
  host.RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(Input::touchCount(), 0);
  Input::Reset();
}

}  // namespace
