#include "Platform/UI/RectTransform.h"

#include "UiTestSupport.h"

using namespace Platform;

namespace {

class RectTransforms : public UiTest {
 protected:
  // A 400 x 200 parent with its pivot in the middle, at the canvas centre.
  RectTransform* Parent() {
    RectTransform* parent = RectTransformOf(CreateUIObject("parent", canvas->transform()));
    parent->SetSizeDelta({400, 200});
    return parent;
  }
};

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(RectTransforms, AnchorsPivotAndOffsetsPlaceTheRectangleInItsParent) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 localPosition, size, rectMin;
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}, {100, 50}, {-50, -25}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-190, -80}, {100, 50}, {0, 0}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {195, 95}, {50, 50}, {-50, -50}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {0, 0}, {380, 190}, {-190, -95}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 60}, {0, -70}, {400, 60}, {-200, 0}},
      {"left column", {0, 0}, {0, 1}, {0, 0.5f}, {8, 0}, {40, 0}, {-192, 0}, {40, 200}, {0, -100}},
  };
  RectTransform* parent = Parent();
  for (const Case& c : cases) {
    RectTransform* rect = RectTransformOf(CreateUIObject(c.what, parent));
    rect->SetAnchors(c.anchorMin, c.anchorMax);
    rect->SetPivot(c.pivot);
    rect->SetAnchoredPosition(c.anchoredPosition);
    rect->SetSizeDelta(c.sizeDelta);
    ExpectNear(rect->localPosition().xy(), c.localPosition, c.what);
    ExpectNear(rect->rect().size(), c.size, c.what);
    ExpectNear(rect->rect().min(), c.rectMin, c.what);
  }
}

TEST_F(RectTransforms, ChildrenFollowWhenTheParentChangesSize) {
  RectTransform* parent = Parent();
  RectTransform* fill = RectTransformOf(CreateUIObject("fill", parent));
  fill->Stretch();
  RectTransform* corner = RectTransformOf(CreateUIObject("corner", parent));
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetAnchoredPosition({-10, -10});

  parent->SetSizeDelta({600, 300});
  ExpectNear(fill->rect().size(), {600, 300}, "stretched child");
  ExpectNear(corner->localPosition().xy(), {290, 140}, "anchored child");
}

TEST_F(RectTransforms, ALocalPositionSetThroughTransformBecomesTheAnchoredPosition) {
  RectTransform* parent = Parent();
  RectTransform* rect = RectTransformOf(CreateUIObject("moved", parent));
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetLocalPosition({-150, -50, 0});
  Canvas::ForceUpdateCanvases();
  ExpectNear(rect->anchoredPosition(), {50, 50}, "anchored position");
  ExpectNear(rect->localPosition().xy(), {-150, -50}, "kept in place");

  rect->SetPosition({1, 0.5f, 0});  // world units: 100 canvas units right, 50 up
  parent->SetSizeDelta({400, 200});
  Canvas::ForceUpdateCanvases();
  ExpectNear(rect->position().xy(), {1, 0.5f}, "world position kept");
}

TEST_F(RectTransforms, OffsetsMoveOneEdgeOfAStretchedRectangle) {
  RectTransform* rect = RectTransformOf(CreateUIObject("panel", Parent()));
  rect->Stretch();
  rect->SetOffsetMin({10, 20});
  rect->SetOffsetMax({-30, -40});
  ExpectNear(rect->rect().size(), {360, 140}, "size");
  ExpectNear(rect->localPosition().xy(), {-10, -10}, "centre");
  ExpectNear(rect->offsetMin(), {10, 20}, "offsetMin");
  ExpectNear(rect->offsetMax(), {-30, -40}, "offsetMax");

  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_NEAR(rect->rect().width, 100, 1e-3f);
}

TEST_F(RectTransforms, UnderTheCanvasWorldUnitsAreAHundredCanvasUnits) {
  RectTransform* rect = RectTransformOf(CreateUIObject("box", canvas->transform()));
  rect->SetSizeDelta({200, 100});
  rect->SetAnchoredPosition({100, 0});
  Vector3 corners[4];
  rect->GetWorldCorners(corners);
  ExpectNear(corners[0].xy(), {0, -0.5f}, "bottom left");
  ExpectNear(corners[2].xy(), {2, 0.5f}, "top right");
  ExpectNear(canvas->transform()->position().xy(), {0, 0}, "canvas centre is the world origin");
}

}  // namespace
