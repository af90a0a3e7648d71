/*
 * Checks where RectTransform puts rectangles: the fixture hangs a parent of known size under the
 * test canvas, and the tests set anchors, pivots, offsets or positions on children and read back
 * local positions and rects. The placement tests compare with numbers worked out by hand, within a
 * small tolerance. The incremental layout test builds two identical trees, makes the same change
 * to both, lays one out with UpdateChangedLayout and the other with UpdateLayout, and demands
 * exactly equal results. The position and size setters work in canvas units, while SetPosition and
 * GetWorldCorners use world units, a hundred times larger.
 */
#include "Platform/UI/RectTransform.h"

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"

using namespace Platform;

namespace {

class RectTransforms : public UiTest {
 protected:
  // A 400 x 200 parent with its pivot in the middle, at the canvas centre.
  RectTransform* Parent() {
    // The size given here is the whole size only while the anchors coincide. In its own space the
    // parent then runs from (-200, -100) to (200, 100), and the expected numbers in the tests
    // below are worked out from those edges.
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
  // The first five vectors are set on the rectangle and the last three are expected back.
  // localPosition is where the pivot lands, measured from the parent's pivot, while rectMin is the
  // rectangle's lower left corner measured from its own pivot.
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 localPosition, size, rectMin;
  };
  // Size is the anchor span plus sizeDelta: "stretched with a margin" spans 400 x 200, so (-20,
  // -10) leaves 380 x 190, and its middle pivot puts the minimum at (-190, -95). Position is the
  // anchor point plus anchoredPosition: "bottom-left corner" starts at (-200, -100) and adds (10,
  // 20), giving (-190, -80).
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
    // No canvas update is forced before these reads, so the getters have to reflect the setters at
    // once.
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

  // The parent's top right corner moves from (200, 100) to (300, 150). The corner child keeps its
  // (-10, -10) from that anchor and so lands at (290, 140).
  parent->SetSizeDelta({600, 300});
  ExpectNear(fill->rect().size(), {600, 300}, "stretched child");
  ExpectNear(corner->localPosition().xy(), {290, 140}, "anchored child");
}

TEST_F(RectTransforms, ALocalPositionSetThroughTransformBecomesTheAnchoredPosition) {
  RectTransform* parent = Parent();
  RectTransform* rect = RectTransformOf(CreateUIObject("moved", parent));
  rect->SetAnchors({0, 0}, {0, 0});
  // The anchor is the parent's lower left corner at (-200, -100), so a local position of (-150,
  // -50) is (50, 50) away from it. The forced update must keep that offset and not put the old
  // anchored position back.
  rect->SetLocalPosition({-150, -50, 0});
  Canvas::ForceUpdateCanvases();
  ExpectNear(rect->anchoredPosition(), {50, 50}, "anchored position");
  ExpectNear(rect->localPosition().xy(), {-150, -50}, "kept in place");

  rect->SetPosition({1, 0.5f, 0});  // world units: 100 canvas units right, 50 up
  // Sets the size the parent already has, so that a layout request and a forced update follow the
  // move without any reason for the child to shift.
  parent->SetSizeDelta({400, 200});
  Canvas::ForceUpdateCanvases();
  ExpectNear(rect->position().xy(), {1, 0.5f}, "world position kept");
}

// Rectangles in a few layers, with values that round: a stretched panel, an anchored box in it
// with a stretched fill and a leaf, and a second box of another size to move things under.
struct Layout {
  RectTransform* panel;
  RectTransform* box;
  RectTransform* fill;
  RectTransform* leaf;
  RectTransform* other;
};

// Two calls with the same parent must give identical trees, since the results are later compared
// bit for bit. "other" is a sibling of "box" and differs from it in size, so moving "fill" between
// them changes what it stretches over.
Layout MakeLayout(Transform* under) {
  Layout l;
  l.panel = RectTransformOf(CreateUIObject("panel", under));
  l.panel->Stretch();
  l.panel->SetOffsetMin({13.3f, 7.1f});
  l.panel->SetOffsetMax({-9.7f, -21.9f});
  l.box = RectTransformOf(CreateUIObject("box", l.panel));
  l.box->SetAnchors({0.1f, 0.3f}, {0.7f, 0.9f});
  l.box->SetPivot({0.3f, 0.8f});
  l.box->SetAnchoredPosition({17.7f, -3.3f});
  l.fill = RectTransformOf(CreateUIObject("fill", l.box));
  l.fill->Stretch();
  l.fill->SetOffsetMin({1.1f, 2.2f});
  l.leaf = RectTransformOf(CreateUIObject("leaf", l.fill));
  l.leaf->SetAnchors({1, 0}, {1, 0});
  l.leaf->SetAnchoredPosition({-5.5f, 6.6f});
  l.other = RectTransformOf(CreateUIObject("other", l.panel));
  l.other->SetSizeDelta({333.3f, 77.7f});
  l.other->SetAnchoredPosition({-41.1f, 52.9f});
  return l;
}

// Compares exactly, not within a tolerance: both ways of laying out must do the same arithmetic,
// down to the rounding. The index printed on failure follows the array order, 0 for the panel up
// to 4 for the other box.
void ExpectSamePlaces(const Layout& changed, const Layout& whole, const std::string& change) {
  SCOPED_TRACE(change);
  const RectTransform* a[] = {changed.panel, changed.box, changed.fill, changed.leaf, changed.other};
  const RectTransform* b[] = {whole.panel, whole.box, whole.fill, whole.leaf, whole.other};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(a[i]->localPosition(), b[i]->localPosition()) << i;
    EXPECT_EQ(a[i]->anchoredPosition(), b[i]->anchoredPosition()) << i;
    EXPECT_EQ(a[i]->rect().x, b[i]->rect().x) << i;
    EXPECT_EQ(a[i]->rect().y, b[i]->rect().y) << i;
    EXPECT_EQ(a[i]->rect().width, b[i]->rect().width) << i;
    EXPECT_EQ(a[i]->rect().height, b[i]->rect().height) << i;
  }
}

TEST_F(RectTransforms, LayingOutOnlyWhatChangedPlacesEverythingAsAWholeLayoutDoes) {
  // Each change takes its layout as an argument so that the same steps can be run on both trees.
  struct Change {
    std::string name;
    std::function<void(Layout&)> apply;
  };
  const std::vector<Change> changes = {
      {"nothing", [](Layout&) {}},
      {"a box moved through Transform",
       [](Layout& l) {
         l.box->SetLocalPosition({-12.34f, 56.78f, 0});
       }},
      {"a leaf placed in the world",
       [](Layout& l) {
         l.leaf->SetPosition({0.123f, -0.456f, 0});
       }},
      {"a fill moved under a box of another size", [](Layout& l) { l.fill->SetParent(l.other, false); }},
      {"a fill moved there, keeping its place", [](Layout& l) { l.fill->SetParent(l.other, true); }},
      {"a fill moved, then moved there",
       [](Layout& l) {
         l.fill->SetLocalPosition({7.7f, 8.8f, 0});
         l.fill->SetParent(l.other, false);
       }},
      {"the panel moved and a leaf too",
       [](Layout& l) {
         l.panel->SetLocalPosition({3.3f, 4.4f, 0});
         l.leaf->SetLocalPosition({9.9f, -8.8f, 0});
       }},
  };
  for (const Change& change : changes) {
    Layout changed = MakeLayout(canvas->transform());
    Layout whole = MakeLayout(canvas->transform());
    // Both as the last frame left them.
    changed.panel->UpdateChangedLayout();
    // Settling both trees first leaves the change below as the only thing still to be laid out.
    // Otherwise the first pass would also cover everything MakeLayout set, and an overlooked
    // change could stay hidden.
    whole.panel->UpdateChangedLayout();
    change.apply(changed);
    change.apply(whole);
    changed.panel->UpdateChangedLayout();
    // The full pass serves as the reference for the partial one run on the other tree.
    whole.panel->UpdateLayout();
    ExpectSamePlaces(changed, whole, change.name);
    // A second pass finds nothing more to do and changes nothing.
    changed.panel->UpdateChangedLayout();
    ExpectSamePlaces(changed, whole, change.name + ", twice");
  }
}

TEST_F(RectTransforms, OffsetsMoveOneEdgeOfAStretchedRectangle) {
  RectTransform* rect = RectTransformOf(CreateUIObject("panel", Parent()));
  rect->Stretch();
  rect->SetOffsetMin({10, 20});
  rect->SetOffsetMax({-30, -40});
  // The edges move in by 10 and 30 across and by 20 and 40 up, so the size is 400 - 40 by 200 -
  // 60. The centre shifts by half the sum of the offsets: (10 - 30) / 2 = -10 and (20 - 40) / 2 =
  // -10.
  ExpectNear(rect->rect().size(), {360, 140}, "size");
  ExpectNear(rect->localPosition().xy(), {-10, -10}, "centre");
  ExpectNear(rect->offsetMin(), {10, 20}, "offsetMin");
  ExpectNear(rect->offsetMax(), {-30, -40}, "offsetMax");

  // The anchors still span 400 units here, so the call must allow for that span: a width of 100
  // means a sizeDelta of -300, not 100.
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_NEAR(rect->rect().width, 100, 1e-3f);
}

TEST_F(RectTransforms, UnderTheCanvasWorldUnitsAreAHundredCanvasUnits) {
  RectTransform* rect = RectTransformOf(CreateUIObject("box", canvas->transform()));
  rect->SetSizeDelta({200, 100});
  rect->SetAnchoredPosition({100, 0});
  Vector3 corners[4];
  rect->GetWorldCorners(corners);
  // The box is centred at x = 100 and is 200 wide, so it runs from 0 to 200 canvas units, which is
  // 0 to 2 in the world. Corner 0 is the bottom left and corner 2 the one diagonally opposite.
  ExpectNear(corners[0].xy(), {0, -0.5f}, "bottom left");
  ExpectNear(corners[2].xy(), {2, 0.5f}, "top right");
  ExpectNear(canvas->transform()->position().xy(), {0, 0}, "canvas centre is the world origin");
}

}  // namespace
