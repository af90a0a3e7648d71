// The skin panel from its real templates: the automatic opening, the row of items made one per
// frame, the scroll position, the preview, unlocking by a rewarded video, the use button, the
// screen-shape layout and closing at any moment.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "EffectsTestSupport.h"
#include "Platform/Assets/GameObjectTemplate.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/Time.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Render/SpriteAtlas.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "Scripts/Framework/Res/ABResMgr.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Ads/GoogleAdMobManager.h"
#include "Scripts/Game/Data/ConstValue.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/UI/SkinItem.h"
#include "Scripts/Game/UI/SkinPanel.h"

namespace {

// Items are made one per frame, then one frame more before the row is ready.
constexpr int kFramesToReady = 12;

// Drives the skin panel through its buttons and compares what it shows with the player record, the
// stored record, the log and the ad network. Opening makes the first item at once and the rest
// over the following frames, so tests that touch the row use OpenReady, while those about the
// loading itself use Open and count frames. The previewed index, the indices in use and the lock
// lists live in the shared game data and outlast a panel. Tests that loop over cases therefore set
// the record again where it matters, and destroy the panel and run a frame before the next
// opening.
class SkinPanelTest : public effecttest::EffectTest {
 protected:
  // The constructor runs before SetUp, so the screen already has this size when the game starts.
  SkinPanelTest() { Platform::Application::SetScreenSize(1080, 1920); }

  PlayerGeneralData& Record() { return GameDataMgr::Instance()->generalData; }
  // One index serves both tabs: it is a theme on the theme tab and a background on the other, so
  // it only has meaning together with the tab shown.
  int Previewed() { return GameDataMgr::Instance()->curSkinIndex; }

  // Opens the panel as the lobby does, on the Middle layer; its template is read at once.
  SkinPanel* Open() {
    // Filled by the callback before ShowPanel returns. Several tests check the panel with no frame
    // run after this.
    SkinPanel* shown = nullptr;
    UIMgr::Instance()->ShowPanel<SkinPanel>(
        E_UILayer::Middle, [&](SkinPanel* panel) { shown = panel; }, true);
    return shown;
  }
  // The ad manager started as at start-up, a rewarded ad loaded.
  void StartAds() {
    GoogleAdMobManager::Instance()->Init();
    Frames(4);
  }
  // Open makes item 0, ten frames add items 1 to 10, the eleventh frame adds nothing, and the
  // twelfth marks the row ready. One frame fewer and a tab press would still be ignored.
  SkinPanel* OpenReady() {
    SkinPanel* panel = Open();
    Frames(kFramesToReady);
    return panel;
  }

  // Invokes the button's event directly, without a pointer. A failed assertion here ends only this
  // helper, and the calling test goes on.
  static void Click(const Platform::WeakRef<Platform::Button>& button) {
    ASSERT_TRUE(button);
    button->onClick.Invoke();
  }
  // Looks at the whole chain of parents, so a control under a hidden parent counts as hidden. A
  // null control counts as hidden too.
  static bool Shown(const Platform::Component* control) {
    return control && control->gameObject()->activeInHierarchy();
  }
  // Gives an empty name when the image or its sprite is missing, so a comparison fails with a
  // readable message instead of a crash.
  static std::string SpriteName(const Platform::Image* image) {
    return image && image->sprite() ? image->sprite()->name() : "";
  }
  static Platform::RectTransform* Rect(const Platform::Component* control) {
    return Platform::RectTransformOf(control->gameObject());
  }
  // Zero at the start of the row and negative once scrolled, since the content moves left;
  // expected offsets are therefore compared with a minus sign.
  static float ContentX(SkinPanel* panel) { return panel->skinListSR->content()->anchoredPosition().x; }

  // The items of the row, in order, whether alive or not.
  static std::vector<SkinItem*> Items(SkinPanel* panel) {
    // These are plain pointers, good only while the panel lives. An item already destroyed comes
    // out as null and keeps its place, so positions still match.
    std::vector<SkinItem*> items;
    for (const auto& item : panel->skinItemList) items.push_back(item.Get());
    return items;
  }
  // Every item object in the scenes, wherever it is.
  int ItemsInWorld() {
    int count = 0;
    // Both the persistent scene and the active one are searched, with inactive objects included,
    // so a hidden or stray item is counted as well.
    std::vector<Platform::GameObject*> roots = engine.world().RootObjects(Platform::kPersistentScene);
    for (Platform::GameObject* root : engine.world().RootObjects(engine.world().activeSceneHandle()))
      roots.push_back(root);
    for (Platform::GameObject* root : roots) {
      std::vector<SkinItem*> items;
      root->GetComponentsInChildren(items, true);
      count += static_cast<int>(items.size());
    }
    return count;
  }
  int Count(const std::string& sound) {
    const auto playing = SoundsPlaying();
    return static_cast<int>(std::count(playing.begin(), playing.end(), sound));
  }
  int LinesStartingWith(const std::string& prefix) {
    const auto lines = log.lines();
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test.
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
  }
  // The record as the store holds it now.
  static PlayerGeneralData Stored() {
    // Loads into a fresh object, so a change made only in memory does not appear here. Comparing
    // it with Record tells saved from unsaved.
    PlayerGeneralData stored;
    stored.Load();
    return stored;
  }
};

TEST_F(SkinPanelTest, EverythingFitsOnScreenWithoutOverlapFromTallToWidePhones) {
  // Both sides of each bound of the layout, on both tabs (a scene preview is taller than a theme's).
  struct Size {
    int width, height;
  };
  // Width over height decides the layout. 1080x2572 and 1080x2570 lie on either side of 0.42,
  // heights 2205 and 2203 around 0.49, 1930 and 1920 around 0.56, and widths 1200 and 1212 at
  // height 1920 around 0.63.
  const Size sizes[] = {{1080, 2700}, {1080, 2572}, {1080, 2570}, {1080, 2340}, {1080, 2205}, {1080, 2203},
                        {1080, 1930}, {1080, 1920}, {1200, 1920}, {1212, 1920}, {1440, 1920}};
  struct Box {
    float left, bottom, right, top;
  };
  auto box = [](const Platform::Component* control) {
    Platform::Vector3 corners[4];
    Rect(control)->GetWorldCorners(corners);
    // Corner 0 is the lower left and corner 2 the upper right, which is enough for a box that is
    // not rotated.
    return Box{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
  };
  for (const Size& size : sizes) {
    Platform::Application::SetScreenSize(size.width, size.height);
    SkinPanel* panel = OpenReady();
    ASSERT_TRUE(panel);
    Frames(1);  // the canvas takes the screen's size
    for (int tab = 0; tab < 2; ++tab) {
      if (tab == 1) Click(panel->backgroundBtn);
      const std::string at =
          std::to_string(size.width) + "x" + std::to_string(size.height) + " tab " + std::to_string(tab);
      const Box screen = box(UIMgr::Instance()->CurCanvas());
      const Box tabs = box(panel->themeBtn.Get()), tabs2 = box(panel->backgroundBtn.Get());
      const Box close = box(panel->closeBtn.Get()), preview = box(panel->skinImg.Get());
      const Box buttons = box(panel->adBtn.Get()), row = box(panel->skinListSR.Get());
      // In the panel's own units: on screens wider than 9:16 the menus are drawn smaller than the
      // canvas's units, so that their layout fits whole.
      const Box whole = box(panel);
      // World size of one panel unit. If a panel 1080 units wide is drawn 540 wide, the unit is
      // 0.5 and the margin of 40 becomes 20.
      const float unit = (whole.right - whole.left) / Rect(panel)->rect().width;
      const float margin = 40 * unit;
      // The sides may touch the screen's edge, but the top and bottom must keep the margin.
      for (const Box& b : {tabs, tabs2, close, preview, buttons, row}) {
        EXPECT_GE(b.left, screen.left) << at;
        EXPECT_LE(b.right, screen.right) << at;
        EXPECT_GE(b.bottom, screen.bottom + margin) << at;
        EXPECT_LE(b.top, screen.top - margin) << at;
      }
      // Top to bottom: tabs, preview, buttons, row; the close button beside the tabs.
      EXPECT_GT(tabs.bottom, preview.top) << at;
      EXPECT_GT(preview.bottom, buttons.top) << at;
      EXPECT_GT(buttons.bottom, row.top) << at;
      EXPECT_LT(tabs2.right, close.left) << at;
      EXPECT_GT(close.bottom, preview.top) << at;
    }
    // Destroys the panel, so the next size is laid out from a new one and not on top of the moves
    // made for this size.
    UIMgr::Instance()->HidePanel<SkinPanel>(true);
    Frames(1);
  }
}

TEST_F(SkinPanelTest, OpensOnTheFirstThemeStillToWinWhenTheLobbyOpensIt) {
  struct Case {
    const char* what;
    bool homeIn;
    std::vector<int> owned;
    int themeid;
    int previewed;
    bool adShown;
  };
  // The second case still has five themes locked and yet opens on theme 8, so the automatic choice
  // looks no further than the first five of the order.
  const Case cases[] = {
      {"0, 1 and 8 owned: theme 5 comes next in the order", true, {0, 1, 8}, 0, 5, true},
      {"the first five owned: the theme in use", true, {0, 1, 8, 5, 3}, 8, 8, false},
      {"opened from the skin button: the theme in use", false, {0, 1, 8}, 1, 1, false},
  };
  for (const Case& c : cases) {
    // True means locked, so the list starts with nothing owned and the case's themes are opened
    // one by one.
    Record().themeLockList.assign(10, true);
    for (int theme : c.owned) Record().themeLockList[theme] = false;
    Record().themeid = c.themeid;
    GameDataMgr::Instance()->ishomeIn = c.homeIn;
    SkinPanel* panel = Open();
    ASSERT_TRUE(panel) << c.what;
    EXPECT_EQ(Previewed(), c.previewed) << c.what;
    // The flag works for one opening only: the panel clears it, and the next opening shows the
    // theme in use unless the flag is set again.
    EXPECT_FALSE(GameDataMgr::Instance()->ishomeIn) << c.what;
    // Sprite names count from one, so theme 5 is drawn with "s6".
    EXPECT_EQ(SpriteName(panel->skinImg.Get()), "s" + std::to_string(c.previewed + 1)) << c.what;
    EXPECT_EQ(Rect(panel->skinImg.Get())->sizeDelta(), Platform::Vector2(640, 640)) << "native size";
    EXPECT_EQ(Shown(panel->adBtn.Get()), c.adShown) << c.what;
    EXPECT_FALSE(Shown(panel->useBtn.Get())) << c.what;
    EXPECT_EQ(Shown(panel->inuseImg.Get()), !c.adShown) << c.what;
    EXPECT_EQ(Record().themeid, c.themeid) << "looking is not choosing: " << c.what;
    UIMgr::Instance()->HidePanel<SkinPanel>(true);
    Frames(1);
  }
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(SkinPanelTest, TheRowIsMadeOneItemPerFrameAndIsReadyAFrameAfterTheLast) {
  SkinPanel* panel = Open();
  ASSERT_TRUE(panel);
  // The first check runs before any frame has passed: opening has already made one item. At frame
  // 10 all eleven are there, and the row is still not ready.
  for (int frame = 0; frame < 11; ++frame) {
    EXPECT_EQ(panel->skinItemList.size(), static_cast<size_t>(frame + 1)) << "frame " << frame;
    EXPECT_FALSE(panel->isloadover);
    Frames(1);
  }
  EXPECT_EQ(panel->skinItemList.size(), 11u);
  EXPECT_FALSE(panel->isloadover) << "one frame more after the last item";
  Frames(1);
  EXPECT_TRUE(panel->isloadover);
  EXPECT_EQ(panel->skinItemList.size(), 11u);
  EXPECT_EQ(ItemsInWorld(), 11);
  const std::vector<SkinItem*> items = Items(panel);
  for (int i = 0; i < 11; ++i) {
    ASSERT_TRUE(items[i]);
    EXPECT_EQ(items[i]->gameObject()->name(), std::to_string(i));
    EXPECT_EQ(items[i]->transform()->parent(), panel->skinListSR->content());
    // One pitch apart.
    if (i > 0) {
      // The distance is measured between neighbours, so the check does not depend on where the row
      // begins.
      EXPECT_FLOAT_EQ(Rect(items[i])->anchoredPosition().x - Rect(items[i - 1])->anchoredPosition().x, 371);
    }
  }
}

TEST_F(SkinPanelTest, TheThemeTabHidesTheEleventhItemAndTheBackgroundTabShowsAll) {
  // Opens a background in the middle of the locked ones, so the lock marks must follow the list
  // and not just a count of owned items.
  Record().bgLockList[9] = false;
  SkinPanel* panel = OpenReady();
  ASSERT_TRUE(panel);
  // Takes the expected sprite and lock as functions of the position, because the theme tab goes
  // through an order table while the background tab uses the position itself.
  auto check = [&](const char* tab, int shown, auto sprite, auto locked) {
    const std::vector<SkinItem*> items = Items(panel);
    for (int i = 0; i < 11; ++i) {
      ASSERT_TRUE(items[i]);
      EXPECT_EQ(Shown(items[i]), i < shown) << tab << " item " << i;
      // A hidden item keeps whatever it showed last, so only its visibility is checked.
      if (i >= shown) continue;
      EXPECT_EQ(SpriteName(items[i]->skinImg.Get()), sprite(i)) << tab << " item " << i;
      EXPECT_EQ(Shown(items[i]->lockImg.Get()), locked(i)) << tab << " item " << i;
      EXPECT_EQ(Shown(items[i]->selectImg.Get()), i == 0) << tab << " item " << i << ": the one in use is framed";
    }
  };
  // Position 3 holds theme 5, so its small picture is "s6_1".
  auto themeSprite = [](int i) { return "s" + std::to_string(ConstValue::ThemeIndexList[i] + 1) + "_1"; };
  auto themeLocked = [](int i) { return i >= 3; };  // 0, 1 and 8 lead the order
  check("themes", 10, themeSprite, themeLocked);
  // A tab button has two pictures: img2 is shown while its tab is open and img1 while it is not.
  EXPECT_TRUE(Shown(panel->themeBtn->transform()->Find("img2")->gameObject()->GetComponent<Platform::Image>()));
  EXPECT_FALSE(Shown(panel->themeBtn->transform()->Find("img1")->gameObject()->GetComponent<Platform::Image>()));

  Click(panel->backgroundBtn);
  EXPECT_EQ(panel->listtype, SkinPanel::kBackgroundTab);
  check(
      "backgrounds", 11, [](int i) { return "b" + std::to_string(i + 1) + "_1"; },
      [](int i) { return i >= 4 && i != 9; });
  EXPECT_EQ(SpriteName(panel->skinImg.Get()), "b1");
  EXPECT_EQ(Rect(panel->skinImg.Get())->sizeDelta(), Platform::Vector2(480, 800)) << "native size";
  EXPECT_TRUE(Shown(panel->backgroundBtn->transform()->Find("img2")->gameObject()->GetComponent<Platform::Image>()));
  EXPECT_FALSE(Shown(panel->themeBtn->transform()->Find("img2")->gameObject()->GetComponent<Platform::Image>()));
  EXPECT_TRUE(Shown(panel->themeBtn->transform()->Find("img1")->gameObject()->GetComponent<Platform::Image>()));

  // Going back must hide the eleventh item again and put theme pictures and locks on the items
  // that the background tab had just changed.
  Click(panel->themeBtn);
  check("themes again", 10, themeSprite, themeLocked);
  EXPECT_TRUE(log.Contains("FreshItemStatus==0   bgLockList:11"));
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(SkinPanelTest, TheRowScrollsToThePreviewedItemWithinItsEnd) {
  // Content 4159 wide, screen 1080: the background tab ends at 3079, the theme tab one pitch sooner.
  // The shorter theme row's end as its view allows: its width less the view's, which the menu's
  // fit to the room above the banner strip widens.
  constexpr float kRowEnd = -1;
  struct Case {
    int tab;
    int index;  // theme or background index in use
    float x;
  };
  // From position 2 on, the offset asked for is (position - 2) x 371 + 400. Position 5 gives 1513,
  // and position 10 gives 8 x 371 + 400 = 3368, which is cut to 4159 - 1080 = 3079.
  const Case cases[] = {
      {0, 0, 0},                                     // position 0
      {0, 1, 0},                                     // position 1
      {0, 9, 1513},                                  // position 5: 3 x 371 + 400
      {0, 6, kRowEnd},                               // position 9 would be 2997, past the end the view allows
      {1, 1, 0},       {1, 5, 1513}, {1, 10, 3079},  // 3368 is past the end
  };
  for (const Case& c : cases) {
    // The index of the other tab is put back to 0, so nothing is left over from the case before.
    Record().themeid = c.tab == 0 ? c.index : 0;
    Record().backgroundid = c.tab == 1 ? c.index : 0;
    SkinPanel* panel = OpenReady();
    ASSERT_TRUE(panel);
    if (c.tab == 1) Click(panel->backgroundBtn);
    const Platform::ScrollRect* list = panel->skinListSR.Get();
    // The marker is negative, which no offset in the table is, so it cannot be mistaken for one.
    // The real end is measured from the live row and view.
    const float x = c.x == kRowEnd ? list->content()->rect().width - list->viewport()->rect().width : c.x;
    EXPECT_FLOAT_EQ(ContentX(panel), -x) << "tab " << c.tab << " index " << c.index;
    UIMgr::Instance()->HidePanel<SkinPanel>(true);
    Frames(1);
  }
  EXPECT_TRUE(log.Contains("SetlocalPos:1513   sizeDelta:4159   Screen.width:1080"));
  // The log holds the offset asked for, before it is cut to the end of the row: 3368 here, while
  // the content rests at 3079.
  EXPECT_TRUE(log.Contains("SetlocalPos:3368   sizeDelta:4159   Screen.width:1080"));
}

TEST_F(SkinPanelTest, AWiderScreenEndsTheRowSooner) {
  Platform::Application::SetScreenSize(1440, 1920);
  Record().themeid = 9;  // position 5
  SkinPanel* panel = OpenReady();
  ASSERT_TRUE(panel);
  // Position 5 lies short of the row's end on this screen too, so the offset is the same as on the
  // narrow one.
  EXPECT_FLOAT_EQ(ContentX(panel), -1513);
  Record().backgroundid = 9;  // 3 368 asked, 4 159 - 1 440 = 2 719 allowed
  Click(panel->backgroundBtn);
  EXPECT_FLOAT_EQ(ContentX(panel), -2719);
}

// A row flung past either end comes to rest with its first or last card at the edge of the
// view, on both tabs and on a wide screen: nothing of the row's empty tail is shown.
TEST_F(SkinPanelTest, AFlungRowStopsAtItsFirstAndLastCard) {
  for (const int screenWidth : {1080, 1440}) {
    Platform::Application::SetScreenSize(screenWidth, 1920);
    SkinPanel* panel = OpenReady();
    ASSERT_TRUE(panel);
    for (const int tab : {0, 1}) {
      if (tab == 1) Click(panel->backgroundBtn);
      Platform::ScrollRect* list = panel->skinListSR.Get();
      Platform::RectTransform* view = list->viewport();
      const std::vector<SkinItem*> items = Items(panel);
      // The theme tab hides the eleventh item, so its last visible card is at position 9.
      SkinItem* last = items[tab == 0 ? 9 : 10];
      ASSERT_TRUE(last && Shown(last));
      // A negative speed moves the content left and brings up the last card; a positive one brings
      // back the first.
      for (const float fling : {-20000.0f, 20000.0f}) {
        list->SetVelocity({fling, 0});
        Frames(120);
        // Where the row's first and last cards end, in the view's units.
        Platform::Vector3 corners[4];
        Rect(last)->GetWorldCorners(corners);
        // Converting to the view's own units takes out the scale at which the menu is drawn, so
        // one tolerance fits both screens.
        const float lastRight = view->InverseTransformPoint(corners[2]).x;
        Rect(items[0])->GetWorldCorners(corners);
        const float firstLeft = view->InverseTransformPoint(corners[0]).x;
        const Platform::Rect shown = view->rect();
        const std::string where = "screen " + std::to_string(screenWidth) + ", tab " + std::to_string(tab);
        if (fling < 0) {
          // At rest a gap of itemdexx stays between the card and the edge of the view, and the
          // same gap is kept on the left side.
          EXPECT_NEAR(lastRight, shown.xMax() - panel->itemdexx, 0.5f) << where;
        } else {
          EXPECT_NEAR(firstLeft, shown.xMin() + panel->itemdexx, 0.5f) << where;
        }
      }
    }
    UIMgr::Instance()->HidePanel<SkinPanel>(true);
    Frames(1);
  }
}

TEST_F(SkinPanelTest, PressingAnItemPreviewsItAndPressingThePreviewedOneOnlySounds) {
  SkinPanel* panel = OpenReady();
  ASSERT_TRUE(panel);
  const std::vector<SkinItem*> items = Items(panel);
  // Opening has already written such lines, so the later checks compare with this count and not
  // with zero.
  const int statusLines = LinesStartingWith("FreshItemStatus==");
  const float scrolled = ContentX(panel);

  items[0]->selectBtn->onClick.Invoke();  // theme 0, already previewed
  EXPECT_EQ(Count("btnpress"), 1);
  EXPECT_EQ(Previewed(), 0);
  EXPECT_EQ(LinesStartingWith("FreshItemStatus=="), statusLines) << "nothing refreshed";

  items[3]->selectBtn->onClick.Invoke();  // theme 5, locked
  EXPECT_EQ(Count("btnpress"), 2);
  EXPECT_EQ(Previewed(), 5);
  EXPECT_EQ(SpriteName(panel->skinImg.Get()), "s6");
  EXPECT_TRUE(Shown(panel->adBtn.Get()));
  EXPECT_FALSE(Shown(panel->inuseImg.Get()));
  EXPECT_TRUE(Shown(items[3]->selectImg.Get()));
  EXPECT_FALSE(Shown(items[0]->selectImg.Get()));
  // One refresh writes ten lines here, as many as the theme tab has visible items.
  EXPECT_EQ(LinesStartingWith("FreshItemStatus=="), statusLines + 10);
  EXPECT_EQ(Record().themeid, 0) << "pressing never chooses";
  EXPECT_FLOAT_EQ(ContentX(panel), scrolled) << "nor scrolls";

  // Owned but not in use is the third state: the use button replaces both the ad button and the
  // in-use mark, and only one of the three is shown.
  items[1]->selectBtn->onClick.Invoke();  // theme 1, owned
  EXPECT_TRUE(Shown(panel->useBtn.Get()));
  EXPECT_FALSE(Shown(panel->adBtn.Get()));
  EXPECT_FALSE(Shown(panel->inuseImg.Get()));
}

TEST_F(SkinPanelTest, TheAdButtonAsksOnceInHalfASecondOfGameTime) {
  // Makes the panel open on theme 5, the first locked one, so the ad button is there to press.
  GameDataMgr::Instance()->ishomeIn = true;
  SkinPanel* panel = OpenReady();
  ASSERT_TRUE(panel);
  StartAds();
  Click(panel->adBtn);
  EXPECT_EQ(adNetwork.showCount, 1);
  Seconds(0.3);
  Click(panel->adBtn);
  EXPECT_EQ(adNetwork.showCount, 1) << "still locked";
  // A second passes with game time frozen, which must not count towards the half second.
  Platform::Time::SetTimeScale(0);
  Seconds(1);
  Click(panel->adBtn);
  EXPECT_EQ(adNetwork.showCount, 1) << "game time stood still";
  Platform::Time::SetTimeScale(1);
  // Game time since the first press is now 0.3 + 0.25 = 0.55 seconds. The refused presses did not
  // start the wait again, or this one would be refused too.
  Seconds(0.25);
  Click(panel->adBtn);
  EXPECT_EQ(adNetwork.showCount, 2);
  EXPECT_EQ(Record().themeid, 0) << "no reward, no unlock";
  EXPECT_TRUE(Record().themeLockList[5]);
  EXPECT_TRUE(Shown(panel->adBtn.Get()));
}

TEST_F(SkinPanelTest, AnEarnedRewardUnlocksSelectsAndSavesThePreviewedItem) {
  struct Case {
    const char* what;
    int tab;
    int press;  // item position
    int index;
    float x;
  };
  // The offsets follow from the positions: position 3 gives 371 + 400 = 771, and position 7 gives
  // 5 x 371 + 400 = 2255.
  const Case cases[] = {
      {"theme 5 at position 3", 0, 3, 5, 771},
      {"background 7", 1, 7, 7, 2255},
  };
  // Started once for both cases, so the second one also needs a new video to have been loaded
  // after the first was watched.
  StartAds();
  for (const Case& c : cases) {
    SkinPanel* panel = OpenReady();
    ASSERT_TRUE(panel);
    if (c.tab == 1) Click(panel->backgroundBtn);
    Items(panel)[c.press]->selectBtn->onClick.Invoke();
    ASSERT_EQ(Previewed(), c.index) << c.what;
    Click(panel->adBtn);
    ASSERT_NE(adNetwork.ShownAd(), nullptr) << c.what;
    // Counted just before the reward, because the sound of the earlier case may still be in the
    // list.
    const int getskins = Count("getskin");
    WatchShownAd(true);
    EXPECT_EQ(Count("getskin"), getskins + 1) << c.what;
    const PlayerGeneralData stored = Stored();
    if (c.tab == 0) {
      EXPECT_EQ(Record().themeid, c.index);
      EXPECT_FALSE(Record().themeLockList[c.index]);
      EXPECT_EQ(stored.themeid, c.index) << "saved";
      EXPECT_FALSE(stored.themeLockList[c.index]) << "saved";
    } else {
      EXPECT_EQ(Record().backgroundid, c.index);
      EXPECT_FALSE(Record().bgLockList[c.index]);
      EXPECT_EQ(stored.backgroundid, c.index) << "saved";
      EXPECT_FALSE(stored.bgLockList[c.index]) << "saved";
    }
    EXPECT_FALSE(Shown(panel->adBtn.Get())) << c.what;
    EXPECT_FALSE(Shown(panel->useBtn.Get())) << c.what;
    EXPECT_TRUE(Shown(panel->inuseImg.Get())) << c.what;
    EXPECT_FALSE(Shown(Items(panel)[c.press]->lockImg.Get())) << c.what;
    // Unlocking scrolls the row to the item, whereas pressing an item leaves the row where it is.
    EXPECT_FLOAT_EQ(ContentX(panel), -c.x) << c.what;
    UIMgr::Instance()->HidePanel<SkinPanel>(true);
    Frames(1);
  }
}

TEST_F(SkinPanelTest, TheUseButtonSelectsAnOwnedItemWithoutSaving) {
  SkinPanel* panel = OpenReady();
  ASSERT_TRUE(panel);
  Items(panel)[2]->selectBtn->onClick.Invoke();  // theme 8, owned
  ASSERT_TRUE(Shown(panel->useBtn.Get()));
  Click(panel->useBtn);
  EXPECT_EQ(Record().themeid, 8);
  // The store still has the old theme although the record in memory has changed: using an owned
  // item writes nothing to the store.
  EXPECT_EQ(Stored().themeid, 0) << "not saved here";
  EXPECT_FALSE(Shown(panel->useBtn.Get()));
  EXPECT_TRUE(Shown(panel->inuseImg.Get()));

  Click(panel->backgroundBtn);
  // On this tab the position is the background's index, so item 3 is background 3.
  Items(panel)[3]->selectBtn->onClick.Invoke();
  Click(panel->useBtn);
  EXPECT_EQ(Record().backgroundid, 3);
  EXPECT_EQ(Record().themeid, 8);
  EXPECT_EQ(Stored().backgroundid, 0);
  EXPECT_TRUE(Shown(Items(panel)[3]->selectImg.Get()));
}

TEST_F(SkinPanelTest, TabPressesWaitForTheWholeRow) {
  Record().backgroundid = 2;
  SkinPanel* panel = Open();
  ASSERT_TRUE(panel);
  Frames(5);
  // The row needs twelve frames and has had five, so this press is dropped. It is not kept for
  // later either, as the theme tab is still shown once the row is ready.
  Click(panel->backgroundBtn);
  EXPECT_EQ(panel->listtype, SkinPanel::kThemeTab);
  EXPECT_EQ(Previewed(), 0);
  Frames(kFramesToReady);
  EXPECT_EQ(panel->skinItemList.size(), 11u);
  EXPECT_FALSE(Shown(Items(panel)[10])) << "still the theme tab";
  Click(panel->themeBtn);  // shown already: nothing
  // The single line comes from the row becoming ready. Pressing the tab already open must not
  // scroll again.
  EXPECT_EQ(LinesStartingWith("SetlocalPos:"), 1);
  Click(panel->backgroundBtn);
  EXPECT_EQ(panel->listtype, SkinPanel::kBackgroundTab);
  // The preview moves to the background in use, which was set to 2 before the opening.
  EXPECT_EQ(Previewed(), 2);
}

TEST_F(SkinPanelTest, ClosingWhileTheRowIsMadeLeavesNothingBehind) {
  // A weak reference turns false when the panel is destroyed, so it can still be asked after the
  // close.
  Platform::WeakRef<SkinPanel> panel = Open();
  ASSERT_TRUE(panel);
  Frames(4);
  Click(panel->closeBtn);
  EXPECT_FALSE(UIMgr::Instance()->IsPanelShow<SkinPanel>());
  // Longer than the rest of the row would have taken, so an item made after the close would be
  // found by the count below.
  Frames(20);
  EXPECT_FALSE(panel) << "destroyed";
  EXPECT_EQ(ItemsInWorld(), 0);
  // No longer listening, and a reward that comes after the close unlocks nothing.
  EventCenter::Instance()->EventTrigger(E_EventType::E_FreshSkinPanel, 7);
  // A panel still listening would have taken the 7 from the event as its preview.
  EXPECT_EQ(Previewed(), 0);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(SkinPanelTest, ARewardAfterTheCloseTouchesNothing) {
  GameDataMgr::Instance()->ishomeIn = true;
  SkinPanel* panel = OpenReady();
  ASSERT_TRUE(panel);
  StartAds();
  Click(panel->adBtn);
  // Closes the panel while the video is still showing, so the reward finds no panel to act on.
  Click(panel->closeBtn);
  Frames(1);
  ASSERT_NE(adNetwork.ShownAd(), nullptr);
  WatchShownAd(true);
  EXPECT_EQ(Record().themeid, 0);
  EXPECT_TRUE(Record().themeLockList[5]);
  EXPECT_EQ(Count("getskin"), 0);
}

TEST_F(SkinPanelTest, AnItemTemplateArrivingAfterTheCloseIsNotUsed) {
  // Another request is opening the item bundle, so the panel's request completes on a later frame.
  ABResMgr::Instance()->LoadResAsync<Platform::SpriteAtlas>("spriteatlas", "SkinFruitAtlas", nullptr, true);
  ABResMgr::Instance()->LoadResAsync<Platform::GameObjectTemplate>("uicontrol", "SkinItem", nullptr);
  Platform::WeakRef<SkinPanel> panel = Open();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->skinItemList.empty()) << "the template is not there yet";
  // Hides the panel while its template request is still open; the frames that follow let the
  // request finish with the panel gone.
  UIMgr::Instance()->HidePanel<SkinPanel>(true);
  Frames(15);
  EXPECT_FALSE(panel);
  EXPECT_EQ(ItemsInWorld(), 0);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(SkinPanelTest, TheLayoutFollowsTheScreensShape) {
  // Moves from the template's places, for the preview, the row, the buttons and the tab bar.
  struct Case {
    int width, height;
    const char* logged;
    float scale, preview, list, buttons, tabs;
  };
  // For 1080x2340 the preview shrinks to 0.9 and goes from 437.5 to 407.5, the row from 600 to 520
  // and the tab bar from -350 to -270, while the buttons stay.
  const Case cases[] = {
      {1080, 2700, "长宽比：0.4", 1.0f, 0, 0, 0, 0},
      {420, 1000, "长宽比：0.42", 1.0f, 0, 0, 0, 0},  // 0.42f is just below 0.42
      {1080, 2340, "长宽比：0.46153846", 0.9f, -30, -80, 0, 80},
      {490, 1000, "长宽比：0.49", 0.9f, -50, -100, 0, 100},  // 0.49f is just above
      {1080, 2000, "长宽比：0.54", 0.9f, -50, -100, 0, 100},
      {560, 1000, "长宽比：0.56", 0.7f, -50, -250, 100, 200},
      {1080, 1920, "长宽比：0.5625", 0.7f, -50, -250, 100, 200},
      {630, 1000, "长宽比：0.63", 0.7f, -50, -250, 100, 200},  // 0.63f is just below
      {640, 1000, "长宽比：0.64", 0.7f, -50, -280, 100, 0},
      {1440, 1920, "长宽比：0.75", 0.7f, -50, -280, 100, 0},
  };
  for (const Case& c : cases) {
    Platform::Application::SetScreenSize(c.width, c.height);
    // No frame is run before the checks, so the layout has to be finished by the time opening
    // returns.
    SkinPanel* panel = Open();
    ASSERT_TRUE(panel);
    const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_TRUE(log.Contains(c.logged)) << at;
    auto y = [](const Platform::Component* control) { return Rect(control)->anchoredPosition().y; };
    EXPECT_FLOAT_EQ(panel->skinImg->transform()->localScale().x, c.scale) << at;
    EXPECT_FLOAT_EQ(panel->skinImg->transform()->localScale().y, c.scale) << at;
    EXPECT_FLOAT_EQ(y(panel->skinImg.Get()), 437.5f + c.preview) << at;
    EXPECT_FLOAT_EQ(y(panel->skinListSR.Get()), 600 + c.list) << at;
    EXPECT_FLOAT_EQ(y(panel->adBtn.Get()), -130 + c.buttons) << at;
    EXPECT_FLOAT_EQ(y(panel->useBtn.Get()), -130 + c.buttons) << at;
    EXPECT_FLOAT_EQ(y(panel->inuseImg.Get()), -130 + c.buttons) << at;
    // The close button has no column of its own: it moves by the same amount as the ad, use and
    // in-use controls.
    EXPECT_FLOAT_EQ(y(panel->closeBtn.Get()), -250 + c.buttons) << at;
    // The bar itself is moved, not the tab buttons, so the height is read from the theme button's
    // parent.
    EXPECT_FLOAT_EQ(
        Rect(panel->themeBtn.Get())->parent()
            ? Platform::RectTransformOf(panel->themeBtn->transform()->parent()->gameObject())->anchoredPosition().y
            : 0,
        -350 + c.tabs)
        << at;
    // A new panel starts from the template's places again. With the same one kept, the moves of
    // two sizes could add up.
    UIMgr::Instance()->HidePanel<SkinPanel>(true);
    Frames(1);
  }
}

}  // namespace
