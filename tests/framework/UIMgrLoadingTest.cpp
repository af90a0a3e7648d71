// The UI manager's panel table through the loading of panel templates.
#include <string>
#include <vector>

#include "BundleBuilder.h"
#include "Platform/Assets/BuiltinTemplates.h"
#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Host/PlatformComponents.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "TestSupport.h"

namespace {

// Counts its shows and hides.
class CountingPanel : public BasePanel {
 public:
  void ShowMe() override { ++shows; }
  void HideMe() override { ++hides; }
  int shows = 0;
  int hides = 0;
};
// Separate types because the manager's table is addressed by panel type; the counters come from
// the shared base.
class AlphaPanel : public CountingPanel {};
class BetaPanel : public CountingPanel {};
// Has no template in the bundle.
class GhostPanel : public CountingPanel {};

// Builds a root that fills its layer and carries the component registered under `name`. An object
// with the same name lets a test search for it in the scene.
std::string PanelTemplate(const std::string& name) {
  return R"({"name": ")" + name + R"(", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": ")" +
         name + R"("}]})";
}

class PanelLoading : public EngineTest {
 protected:
  // Registers and packs AlphaPanel and BetaPanel. GhostPanel is left out of both, which is what
  // the missing template test depends on.
  PanelLoading() {
    Platform::RegisterPlatformComponents();
    Platform::RegisterBuiltinTemplates();
    static const Platform::RecordFields<AlphaPanel> alpha;
    static const Platform::RecordFields<BetaPanel> beta;
    Platform::ComponentRegistry::Register<AlphaPanel>("AlphaPanel", alpha);
    Platform::ComponentRegistry::Register<BetaPanel>("BetaPanel", beta);
    bundles.File("ui", "AlphaPanel.json", PanelTemplate("AlphaPanel"))
        .File("ui", "BetaPanel.json", PanelTemplate("BetaPanel"));
    bundles.Pack();
  }
  // A panel sits directly under its layer, so the parent's name tells the layer. The panel has to
  // be loaded and attached already.
  std::string LayerOf(BasePanel* panel) { return panel->transform()->parent()->gameObject()->name(); }

  BundleBuilder bundles;
  // Runs before the constructor body, so the manager is reached before the components and
  // templates are registered.
  UIMgr& ui = *UIMgr::Instance();
};

TEST_F(PanelLoading, TwoShowsWhileLoadingMakeOneInstanceShownOnceAndCallBothInOrder) {
  std::vector<std::string> calls;
  AlphaPanel* first = nullptr;
  AlphaPanel* second = nullptr;
  ui.ShowPanel<AlphaPanel>(E_UILayer::Middle, [&](AlphaPanel* p) {
    first = p;
    calls.push_back("first");
  });
  // This show arrives while the first is still loading. Its callback joins the queue, but its
  // layer, Top, is ignored and no second load starts.
  ui.ShowPanel<AlphaPanel>(E_UILayer::Top, [&](AlphaPanel* p) {
    second = p;
    calls.push_back("second");
  });
  EXPECT_TRUE(calls.empty()) << "an asynchronous load ends on a later frame";
  // A panel counts as shown from the request on, not from the moment its instance exists.
  EXPECT_TRUE(ui.IsPanelShow<AlphaPanel>());
  Frames(3);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  // Two requests gave one instance, and ShowMe ran once for both.
  EXPECT_EQ(first->shows, 1);
  EXPECT_EQ(LayerOf(first), "Middle") << "the layer of the show that started the load";
  EXPECT_EQ(ui.ShownPanelNames(), (std::vector<std::string>{"AlphaPanel"}));
}

TEST_F(PanelLoading, AHideDuringTheLoadDropsThePanelAndItsCallbacks) {
  int calls = 0;
  ui.ShowPanel<AlphaPanel>(E_UILayer::Middle, [&](AlphaPanel*) { ++calls; });
  // Hiding before the load ends cancels the request: the entry is dropped, and the queued callback
  // does not run when the load finishes.
  ui.HidePanel<AlphaPanel>();
  EXPECT_FALSE(ui.IsPanelShow<AlphaPanel>());
  Frames(3);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(ui.ShownPanelNames().empty());
  EXPECT_EQ(Platform::GameObject::Find("AlphaPanel"), nullptr) << "never made";
  // The entry went with the load: a new show loads again.
  ui.ShowPanel<AlphaPanel>(
      E_UILayer::Middle, [&](AlphaPanel*) { ++calls; }, true);
  // The count is 1, not 2, so just the new show's callback ran and the cancelled one did not come
  // back.
  EXPECT_EQ(calls, 1);
}

TEST_F(PanelLoading, HideKeepsTheInstanceForTheNextShowAndDestroyMakesANewOne) {
  AlphaPanel* shown = nullptr;
  ui.ShowPanel<AlphaPanel>(
      E_UILayer::Middle, [&](AlphaPanel* p) { shown = p; }, true);
  ASSERT_NE(shown, nullptr) << "a synchronous show of an open bundle is there at once";
  // The raw pointer `shown` dangles once the panel is destroyed. The weak reference can still be
  // asked.
  Platform::WeakRef<AlphaPanel> kept = shown;
  // With `false` the object is switched off and kept, so the next show reuses it and its counters
  // go on.
  ui.HidePanel<AlphaPanel>(false);
  EXPECT_FALSE(shown->gameObject()->activeSelf());
  EXPECT_TRUE(ui.IsPanelShow<AlphaPanel>()) << "a kept panel counts as shown";
  ui.ShowPanel<AlphaPanel>(E_UILayer::System);
  EXPECT_TRUE(shown->gameObject()->activeSelf());
  EXPECT_EQ(shown->shows, 2);
  EXPECT_EQ(shown->hides, 1);
  EXPECT_EQ(LayerOf(shown), "Middle") << "a later show does not move it";
  ui.ShowPanel<AlphaPanel>();
  EXPECT_EQ(shown->shows, 3) << "showing a visible panel runs ShowMe again";

  // With `true` the instance is destroyed, which takes effect within the next frame. `shown` must
  // not be read after this.
  ui.HidePanel<AlphaPanel>(true);
  Frames(1);
  EXPECT_FALSE(kept);
  EXPECT_FALSE(ui.IsPanelShow<AlphaPanel>());
  AlphaPanel* again = nullptr;
  ui.ShowPanel<AlphaPanel>(
      E_UILayer::Middle, [&](AlphaPanel* p) { again = p; }, true);
  ASSERT_NE(again, nullptr);
  // A count of 1 shows a fresh object, since the old one had already reached 3.
  EXPECT_EQ(again->shows, 1);
}

TEST_F(PanelLoading, GetPanelWaitsForALoadAndALayerOutOfRangeIsTheMiddle) {
  int got = 0;
  // With no entry for the panel this callback is discarded, not stored. That is why `got` ends at
  // 1 and not 2 after the load.
  ui.GetPanel<BetaPanel>([&](BetaPanel*) { ++got; });
  EXPECT_EQ(got, 0) << "never shown: nothing";
  // The layers are numbered 0 to 3, so 7 matches none of them and the panel goes to Middle.
  ui.ShowPanel<BetaPanel>(static_cast<E_UILayer>(7));
  // The panel is loading now, so this callback waits and runs when the instance arrives.
  ui.GetPanel<BetaPanel>([&](BetaPanel*) { ++got; });
  Frames(3);
  EXPECT_EQ(got, 1);
  BetaPanel* beta = nullptr;
  ui.GetPanel<BetaPanel>([&](BetaPanel* p) { beta = p; });
  ASSERT_NE(beta, nullptr);
  EXPECT_EQ(LayerOf(beta), "Middle");
  // The direct lookup has no such fallback: the same value gives null here.
  EXPECT_EQ(ui.GetLayerFather(static_cast<E_UILayer>(7)), nullptr);
}

TEST_F(PanelLoading, AMissingTemplateLogsAndLeavesThePanelLoading) {
  int calls = 0;
  ui.ShowPanel<GhostPanel>(E_UILayer::Middle, [&](GhostPanel*) { ++calls; });
  Frames(3);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(log.errors().empty());
  // The failed load leaves its entry in the loading state, so this show starts no new load and its
  // callback waits.
  ui.ShowPanel<GhostPanel>(E_UILayer::Middle, [&](GhostPanel*) { ++calls; });
  Frames(3);
  EXPECT_EQ(calls, 0) << "later shows only queue";
  // Hiding removes the stuck entry, so the panel no longer counts as shown.
  ui.HidePanel<GhostPanel>();
  EXPECT_FALSE(ui.IsPanelShow<GhostPanel>());
}

}  // namespace
