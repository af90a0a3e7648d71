/*
 * Drives a scroll view with simulated presses, moves and releases and reads the result from the
 * content's anchored y. The tests cover dragging, gliding after a flick, both ways of treating the
 * ends, the normalized position and stopping a glide by touch. Those about dragging or springing
 * back switch inertia off, so that a glide cannot blur the result.
 */
#include "Platform/UI/ScrollRect.h"

#include "UiTestSupport.h"

using namespace Platform;

namespace {

// A 400 x 400 vertical scroll view over a 400 x 1200 list, its top at the view's top: the list
// scrolls from anchored y 0 (top shown) to 800 (bottom shown).
class ScrollViews : public UiTest {
 protected:
  ScrollViews() {
    Image* view = AddImage("view", {0, 0}, {400, 400});
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    content = RectTransformOf(CreateUIObject("content", view->transform()));
    // Anchor and pivot both sit at the top centre, so anchored y is directly the distance
    // scrolled, up to 1200 - 400 = 800.
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({400, 1200});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
  }
  float y() const { return content->anchoredPosition().y; }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollViews, TheContentFollowsTheFinger) {
  scroll->inertia = false;
  Press({0, 0});
  MoveTo({0, 100});
  EXPECT_NEAR(y(), 100, 0.01f);
  MoveTo({0, 250});
  EXPECT_NEAR(y(), 250, 0.01f);
  MoveTo({80, 250});
  EXPECT_NEAR(content->anchoredPosition().x, 0, 0.01f) << "a vertical view does not move sideways";
  Release({0, 250});
  Frames(30);
  EXPECT_NEAR(y(), 250, 0.01f) << "no glide without inertia";
}

TEST_F(ScrollViews, AFlickGlidesOnSlowingDownAndStops) {
  Press({0, -150});
  // Four steps of 50 end at y 50, where the finger is released, so it is lifted straight after
  // moving and the content still has speed.
  for (int i = 1; i <= 4; ++i) MoveTo({0, -150 + 50.0f * i});
  Release({0, 50});
  const float released = y();
  Frames(1);
  const float first = y() - released;
  Frames(1);
  // Takes off the first frame's distance, leaving only what the second frame added.
  const float second = y() - released - first;
  EXPECT_GT(first, 1) << "it glides on";
  EXPECT_GT(second, 0);
  EXPECT_LT(second, first) << "slowing down";
  Seconds(6);
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0)) << "and comes to rest";
  EXPECT_GE(y(), 0);
  EXPECT_LE(y(), 800.01f);
  const float rest = y();
  Frames(10);
  EXPECT_FLOAT_EQ(y(), rest);
}

TEST_F(ScrollViews, ClampedContentStopsAtItsEnds) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Press({0, -150});
  MoveTo({0, 150});
  // Far more travel than the 800 available, so only the clamp can account for the result.
  MoveTo({0, 150 + 2000});
  EXPECT_NEAR(y(), 800, 0.01f);
  Release({0, 2150});
  Frames(30);
  EXPECT_NEAR(y(), 800, 0.01f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(ScrollViews, ElasticContentStretchesPastTheEndAndSpringsBack) {
  scroll->inertia = false;
  Press({0, 0});
  MoveTo({0, -300});
  // Following the finger fully would give -300; the content must land between that and -10.
  EXPECT_LT(y(), -10) << "it gives";
  EXPECT_GT(y(), -300) << "but less than the finger";
  Release({0, -300});
  Seconds(2);
  EXPECT_NEAR(y(), 0, 0.5f);
}

TEST_F(ScrollViews, TheNormalizedPositionRunsFromTopToBottom) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
  // Starts outside the 0 to 1 range, so a missing report cannot pass for a real one.
  Vector2 reported{-1, -1};
  scroll->onValueChanged.AddListener([&](Vector2 value) { reported = value; });
  Frames(1);
  scroll->SetVerticalNormalizedPosition(0.25f);
  // 1 is the top and 0 the bottom, so 0.25 gives (1 - 0.25) * 800 = 600.
  EXPECT_NEAR(y(), 600, 0.01f);
  Frames(1);
  EXPECT_NEAR(reported.y, 0.25f, 1e-4f);
  scroll->SetNormalizedPosition({0, 1});
  EXPECT_NEAR(y(), 0, 0.01f);
}

TEST_F(ScrollViews, TouchingAGlidingListStopsIt) {
  Press({0, -150});
  for (int i = 1; i <= 4; ++i) MoveTo({0, -150 + 50.0f * i});
  Release({0, 50});
  // Lets the glide get under way, so the press has a moving list to stop.
  Frames(3);
  Press({0, 0});
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
  const float held = y();
  Frames(10);
  EXPECT_FLOAT_EQ(y(), held);
}

}  // namespace
