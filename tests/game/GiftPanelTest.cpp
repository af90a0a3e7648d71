// The gift panel on the headless host with the game's real content, its catalogue and icons
// from a local HTTPS server of the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EffectsTestSupport.h"
#include "GameTestSupport.h"
#include "GifTestData.h"
#include "GiftwallTestSupport.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Android/RecordingJavaBridge.h"
#include "Platform/Assets/GameObjectTemplate.h"
#include "Platform/Assets/Instantiate.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Render/Sprite.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/Framework/Res/ABResMgr.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Giftwall/GiftwallMgr.h"
#include "Scripts/Game/UI/GiftItem.h"
#include "Scripts/Game/UI/GiftPanel.h"
#include "Scripts/Game/UI/SettingPanel.h"

namespace {

using gifttest::Entry;
using Names = std::vector<std::string>;

// In document order 30, 4, 12; the own app's entry 9 is left out.
const std::vector<Entry> kEntries = {{30, "app.thirty", "Thirty", "icons/30.png"},
                                     {4, "app.four", "Four", "icons/4.png"},
                                     {9, "org.fruitstack.game", "Fruit Stack", "icons/9.png"},
                                     {12, "app.twelve", "Twelve", "icons/12.png"}};

// Tests here call ServeCatalogue, BootToLobby and Open in that order. The catalogue is downloaded
// while the game starts, so what a test wants in the list must be served before the boot; a test
// that serves nothing gets the failed download instead. Open then waits for the icons as well as
// for the items.
class GiftPanelTest : public GameTest {
 protected:
  void SetUp() override {
    // Skipping comes before Start, which also returns false without certificates: a machine that
    // can't make them reports a skipped test, not a failed one.
    if (!wall.certificates.ok()) GTEST_SKIP() << wall.certificates.failure();
    ASSERT_TRUE(wall.Start());
  }
  // The current bridge is shared by the whole process. Putting it back here, and not at the end of
  // a test, also covers a test that an ASSERT ended early.
  void TearDown() override { Platform::JavaBridge::SetCurrent(nullptr); }

  // Serves the catalogue and an icon per entry, the icon `id` pixels wide.
  void ServeCatalogue(const std::vector<Entry>& entries) {
    // The path has to be the one the manager asks for, the server root followed by
    // giftListGame.xml.
    wall.server.Serve("/giftListGame.xml", gifttest::Catalogue(entries));
    // The id doubles as the icon's width, so IconWidth can tell whose icon an item got: entry 12
    // is served a picture 12 by 8. An id used here must therefore be a valid picture width, above
    // zero.
    for (const Entry& e : entries)
      wall.server.Serve("/" + e.icon,
                        gifttest::SolidPng(dataFolder.File(std::to_string(e.id) + ".png"), e.id, 8, 0x3366cc));
  }
  // Starts the game and runs it into the lobby with the catalogue's download answered.
  void BootToLobby() {
    Boot();
    Seconds(4.5);
    // A failed download also ends the wait, since it looks only at whether a request is active and
    // not at how it went. That lets the test without a catalogue use the same boot.
    ASSERT_TRUE(RunFramesUntil(
        host, [] { return !Busy(); }, 600));
    Frames(2);
  }
  // Before a request system exists nothing can be downloading, so a null one counts as idle.
  static bool Busy() {
    auto* system = Platform::WebRequestSystem::Current();
    return system && system->ActiveCount() > 0;
  }
  // The shown panel once its list holds `items` items and nothing is downloading, or null when
  // that never came (a test then stops at its check instead of reading past the list).
  GiftPanel* Open(size_t items = 3) {
    // The callback may fill this in a later frame, so the wait below tests it for null before it
    // reads the list. The default of 3 items is the four entries of kEntries less the running
    // app's own.
    GiftPanel* shown = nullptr;
    UIMgr::Instance()->ShowPanel<GiftPanel>(E_UILayer::Middle, [&](GiftPanel* p) { shown = p; });
    const bool listed = RunFramesUntil(
        host, [&] { return shown && shown->gameList.size() >= items && !Busy(); }, 600);
    Frames(2);
    // ASSERT macros return void and can't be used in a function that returns a pointer. The
    // failure is added here with the logged errors, and the null result lets the caller's own
    // ASSERT_NE stop the test.
    if (!listed) {
      std::string errors;
      for (const std::string& error : log.errors()) errors += "\n  " + error;
      ADD_FAILURE() << "the list never held " << items << " items (" << (shown ? shown->gameList.size() : 0)
                    << " listed, downloading: " << Busy() << "); errors logged:" << errors;
    }
    return listed ? shown : nullptr;
  }
  // An item already destroyed gives null from its reference and is left out, so the result can be
  // shorter than gameList.
  static std::vector<int> ListedIds(const GiftPanel& panel) {
    std::vector<int> ids;
    for (const auto& item : panel.gameList)
      if (GiftItem* live = item.Get()) ids.push_back(live->gameId());
    return ids;
  }
  // A missing image, sprite or texture gives -1, which equals no id in use, so the caller's
  // comparison fails instead of a null being read.
  static int IconWidth(const GiftItem& item) {
    const Platform::Image* image = item.targetImage.Get();
    return image && image->sprite() && image->sprite()->texture() ? image->sprite()->texture()->width() : -1;
  }
  // A lone item made from the template, as the panel makes them.
  GiftItem* MakeItem(GiftPanel& panel) {
    // No frame runs between the load and the check, so this relies on the callback being called
    // inside LoadResAsync. The new item hangs under the panel's content but is not added to
    // gameList, and Init is left to the caller.
    std::shared_ptr<Platform::GameObjectTemplate> itemTemplate;
    ABResMgr::Instance()->LoadResAsync<Platform::GameObjectTemplate>(
        "uicontrol", "GiftItem", [&](std::shared_ptr<Platform::GameObjectTemplate> t) { itemTemplate = t; }, true);
    if (!itemTemplate) return nullptr;
    Platform::GameObject* object = Platform::Instantiate(*itemTemplate, panel.content.Get());
    return object ? object->GetComponent<GiftItem>() : nullptr;
  }

  // Built after the GameTest base and destroyed before it. Its destructor puts back the build
  // settings and the web request defaults, which would otherwise carry over into the next test.
  gifttest::GiftwallServer wall;
};

TEST_F(GiftPanelTest, TheListShowsTheOtherAppsByIdWithTheirIconsAndNamesAndNoBadges) {
  ServeCatalogue(kEntries);
  BootToLobby();
  ASSERT_TRUE(GiftwallMgr::Instance()->IsLoadComplete());
  GiftPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ListedIds(*panel), (std::vector<int>{4, 12, 30}));
  // Starts above any real position so that the first item passes; from then on each y must be
  // smaller than the last.
  float lastY = 1e9f;
  for (const auto& ref : panel->gameList) {
    GiftItem* item = ref.Get();
    ASSERT_NE(item, nullptr);
    SCOPED_TRACE(item->gameId());
    // Each icon was served as wide as its id, so an icon handed to the wrong item shows up as a
    // wrong width.
    EXPECT_EQ(IconWidth(*item), item->gameId()) << "its own icon";
    EXPECT_EQ(item->targetImage.Get()->sprite()->pivot().x, 0.5f);
    EXPECT_EQ(item->nameText.Get()->text(), item->gameId() == 4 ? "Four" : item->gameId() == 12 ? "Twelve" : "Thirty");
    EXPECT_FALSE(item->newImg.Get()->gameObject()->activeSelf());
    EXPECT_FALSE(item->hotImg.Get()->gameObject()->activeSelf());
    const float y = Platform::RectTransformOf(item->gameObject())->anchoredPosition().y;
    EXPECT_LT(y, lastY) << "each below the one before";
    lastY = y;
  }
  // Index 0 is the lowest id, 4, though that entry comes second in the document. The address is
  // the one the catalogue helper builds from the package name.
  EXPECT_EQ(panel->gameList[0].Get()->googleUrl, "https://store.test/app.four");
  EXPECT_FALSE(panel->GetControl<Platform::Text>("emptyText")->gameObject()->activeSelf());
  // Comparing find with 0 demands that the error begins with this text: a match further in gives
  // another position, and no match gives npos. Misses of the ad network are passed over first.
  for (const std::string& error : log.errors()) {
    if (IsAdNetworkMiss(error)) continue;
    EXPECT_EQ(error.find("Database path query failed"), 0u) << "only the first start's missing old save: " << error;
  }
}

TEST_F(GiftPanelTest, BadgesFollowTheirState) {
  ServeCatalogue(kEntries);
  BootToLobby();
  GiftPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  GiftItem& item = *panel->gameList[0].Get();
  struct Case {
    int state;
    bool newShown, hotShown;
  };
  // State 1 shows the new badge, 0 and 3 show none, and the other values tried, 2, 7 and -1, show
  // the hot one. The cases run on one item, so the order counts: 2 after 1 must also hide the new
  // badge, and 0 after -1 must hide the hot one.
  for (const Case c : {Case{1, true, false}, Case{2, false, true}, Case{7, false, true}, Case{-1, false, true},
                       Case{0, false, false}, Case{3, false, false}}) {
    item.SetStateImage(c.state);
    EXPECT_EQ(item.newImg.Get()->gameObject()->activeSelf(), c.newShown) << c.state;
    EXPECT_EQ(item.hotImg.Get()->gameObject()->activeSelf(), c.hotShown) << c.state;
  }
}

TEST_F(GiftPanelTest, ClosingDestroysThePanelAndReopeningBuildsTheListAnew) {
  ServeCatalogue(kEntries);
  BootToLobby();
  GiftPanel* first = Open();
  ASSERT_NE(first, nullptr);
  // Weak references are taken while the panel is alive, because after the close the plain pointer
  // may no longer be followed. They turn null once the objects are gone.
  Platform::WeakRef<GiftPanel> firstRef = first;
  Platform::WeakRef<GiftItem> firstItem = first->gameList[0];
  first->ClickBtn("closeBtn");
  Frames(1);
  // A tap on a gift item does play btnpress, so silence here is particular to the close button.
  EXPECT_TRUE(effecttest::SoundsPlaying(engine.world()).empty()) << "closing makes no click sound";
  EXPECT_FALSE(UIMgr::Instance()->IsPanelShow<GiftPanel>());
  EXPECT_EQ(firstRef.Get(), nullptr);
  EXPECT_EQ(firstItem.Get(), nullptr);

  GiftPanel* second = Open();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(ListedIds(*second), (std::vector<int>{4, 12, 30}));
  // ListedIds sees only what the new panel lists; counting the children of content also finds an
  // item that is in the scene but not in the list.
  EXPECT_EQ(second->content.Get()->childCount(), 3) << "no item left over from the first opening";
}

TEST_F(GiftPanelTest, TheListRisesBy210OnScreensAtLeast056Wide) {
  struct Case {
    int width, height;
    float lift;
  };
  ServeCatalogue(kEntries);
  // One boot per screen shape would be a test each; the panel reads the shape when it is made.
  BootToLobby();
  float templateY = 0;
  bool first = true;
  // Width over height decides: 1080/2340 is about 0.46 and stays, 1080/1920 is 0.5625 and rises,
  // 1008/1800 is exactly 0.56 and still rises, 1000/1800 is about 0.556 and stays. The first case
  // must be one without a lift, since it supplies the position the others are measured from.
  for (const Case c : {Case{1080, 2340, 0}, Case{1080, 1920, 210}, Case{1008, 1800, 210}, Case{1000, 1800, 0}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // The size has to be set before Open, and the panel closed at the end of each turn, or the
    // next shape would meet a panel already made for the last one.
    Platform::Application::SetScreenSize(c.width, c.height);
    GiftPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    auto* listBg = dynamic_cast<Platform::RectTransform*>(panel->listbg.Get());
    ASSERT_NE(listBg, nullptr);
    if (first) templateY = listBg->anchoredPosition().y;  // 9:19.5 leaves the template's place
    first = false;
    EXPECT_FLOAT_EQ(listBg->anchoredPosition().y, templateY + c.lift);
    // The ratio is divided as float and formatted by Log::Number, because the same number in
    // double could print other digits than the logged line.
    EXPECT_NE(
        log.IndexOf("长宽比：" + Platform::Log::Number(static_cast<float>(c.width) / static_cast<float>(c.height))),
        -1);
    panel->ClickBtn("closeBtn");
    Frames(1);
  }
}

TEST_F(GiftPanelTest, ATapLogsTheAddressAndSendsTheStoreIntentStepByStepOnAPhone) {
  ServeCatalogue(kEntries);
  BootToLobby();
  GiftPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  // Installed only after the panel is open, so the recording holds just the calls that the tap
  // makes.
  auto phone = std::make_shared<Platform::RecordingJavaBridge>();
  Platform::JavaBridge::SetCurrent(phone);
  // Goes through the button's own event, which also checks that the item has connected its
  // handler. Index 1 in id order is entry 12.
  panel->gameList[1].Get()->gameBtn.Get()->onClick.Invoke();
  EXPECT_TRUE(log.Contains("====https://store.test/app.twelve"));
  EXPECT_EQ(effecttest::SoundsPlaying(engine.world()), (std::vector<std::string>{"btnpress"}));

  std::vector<std::string> steps;
  // Each call becomes one line: kind, target class, name, then the arguments, with strings in
  // quotes and objects by class name. FindClass has no target, which leaves two spaces in its
  // lines. Arguments of other types add nothing to the line.
  for (const auto& call : phone->calls()) {
    std::string args;
    for (const auto& arg : call.args) {
      if (const auto* text = std::get_if<std::string>(&arg)) args += "\"" + *text + "\"";
      if (const auto* object = std::get_if<Platform::JavaObject>(&arg)) args += object->className;
    }
    steps.push_back(call.kind + " " + call.target.className + " " + call.name + "(" + args + ")");
  }
  EXPECT_EQ(
      steps,
      (std::vector<std::string>{
          "FindClass  android.content.Intent()",
          "NewObject android.content.Intent <init>()",
          "GetStaticObjectField android.content.Intent ACTION_VIEW()",
          "CallObjectMethod android.content.Intent setAction(android.content.Intent.ACTION_VIEW)",
          "FindClass  android.net.Uri()",
          "CallStaticObjectMethod android.net.Uri parse(\"https://store.test/app.twelve\")",
          "CallObjectMethod android.content.Intent setData(android.net.Uri.parse())",
          "CallObjectMethod android.content.Intent setPackage(\"com.android.vending\")",
          "FindClass  org.fruitstack.game.FruitStackActivity()",
          "GetStaticObjectField org.fruitstack.game.FruitStackActivity currentActivity()",
          "CallVoidMethod org.fruitstack.game.FruitStackActivity.currentActivity startActivity(android.content.Intent)",
      }));
}

TEST_F(GiftPanelTest, AnItemWhoseEntryIsMissingStillCallsTheStoreLinkWithAnEmptyAddress) {
  ServeCatalogue(kEntries);
  BootToLobby();
  GiftPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  GiftItem* item = MakeItem(*panel);
  ASSERT_NE(item, nullptr);
  // Read before Init, so that the later comparison shows Init left the text alone.
  const std::string templateName = item->nameText.Get()->text();
  item->Init(9);  // the running app's own entry: not in the catalogue
  Frames(2);
  EXPECT_EQ(item->googleUrl, "");
  EXPECT_EQ(item->nameText.Get()->text(), templateName) << "the template's look stays";

  // On the desktop the empty address is refused.
  item->OnGameBtn();
  // No bridge is set yet, so this first call takes the desktop way; the same call is repeated
  // below once a phone bridge is current.
  EXPECT_TRUE(log.Contains("Not opening '' in the browser: only https addresses are opened"));
  EXPECT_EQ(log.IndexOf("===="), -1) << "no address to log";

  // On a phone the intent goes out with it.
  auto phone = std::make_shared<Platform::RecordingJavaBridge>();
  Platform::JavaBridge::SetCurrent(phone);
  item->OnGameBtn();
  bool parsedEmpty = false;
  // The size is tested before the first argument is read, and the flag stays false if parse is not
  // called at all, so a missing call fails the check too.
  for (const auto& call : phone->calls())
    if (call.name == "parse") parsedEmpty = call.args.size() == 1 && std::get<std::string>(call.args[0]).empty();
  EXPECT_TRUE(parsedEmpty);
}

// The line shown once the panel has looked at the catalogue, or null.
Platform::Text* EmptyLineOnceShown(Platform::HeadlessHost& host, GiftPanel*& panel) {
  // The caller's pointer is passed by reference because the tests go on to read the panel's list.
  // Open doesn't fit here, as it waits by default for items that these panels will not have.
  UIMgr::Instance()->ShowPanel<GiftPanel>(E_UILayer::Middle, [&](GiftPanel* p) { panel = p; });
  Platform::Text* line = nullptr;
  RunFramesUntil(
      host,
      [&] {
        // Looked up again in each frame, since the panel may arrive after the call and its line is
        // switched on only later.
        line = panel ? panel->GetControl<Platform::Text>("emptyText") : nullptr;
        return line && line->gameObject()->activeSelf();
      },
      30);
  return line;
}

TEST_F(GiftPanelTest, ACatalogueWithNoOtherAppSaysSo) {
  // The catalogue reads to its end yet keeps nothing, which must give the text for no games and
  // not the one for a catalogue that didn't load.
  ServeCatalogue({kEntries[2]});  // only the running app itself
  BootToLobby();
  ASSERT_TRUE(GiftwallMgr::Instance()->IsLoadComplete());
  GiftPanel* panel = nullptr;
  Platform::Text* line = EmptyLineOnceShown(host, panel);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), GiftPanel::kNoGames);
  EXPECT_TRUE(panel->gameList.empty());
}

TEST_F(GiftPanelTest, WithoutACatalogueThePanelSaysSoInsteadOfShowingAnEmptyFrame) {
  BootToLobby();  // nothing served: the download fails
  GiftPanel* panel = nullptr;
  Platform::Text* line = EmptyLineOnceShown(host, panel);
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->gameObject()->activeSelf());
  EXPECT_TRUE(panel->gameList.empty());
  EXPECT_EQ(line->text(), GiftPanel::kNotLoaded);
}

TEST_F(GiftPanelTest, TheSettingsGiftButtonOpensThePanel) {
  ServeCatalogue(kEntries);
  BootToLobby();
  SettingPanel* settings = nullptr;
  UIMgr::Instance()->ShowPanel<SettingPanel>(
      E_UILayer::Middle, [&](SettingPanel* p) { settings = p; }, true);
  ASSERT_NE(settings, nullptr);
  settings->ClickBtn("giftBtn");
  Frames(3);
  // SettingPanel is missing from the expected names: opening the gift panel from it also takes the
  // settings away.
  EXPECT_EQ(UIMgr::Instance()->ShownPanelNames(), (Names{"MainPanel", "GiftPanel"}));
}

TEST_F(GiftPanelTest, AGifPosterPlaysInTheIconInGameTimeAndABrokenOneSaysSo) {
  std::vector<Entry> entries = kEntries;
  // The entries are in document order and the list in id order, so entries[1], id 4, is item 0 in
  // the panel, and entries[0], id 30, is item 2.
  entries[1].extra = "<posterPath>posters/four.gif</posterPath>";
  entries[0].extra = "<posterPath>posters/broken.gif</posterPath>";
  ServeCatalogue(entries);
  wall.server.Serve("/posters/four.gif",
                    giftest::Encode(5, 3, {giftest::Solid(5, 3, 1, 20), giftest::Solid(5, 3, 2, 50)}));
  // Begins with a GIF signature but holds no picture, so the download succeeds and it is the
  // decoding that fails.
  wall.server.Serve("/posters/broken.gif", "GIF89a and nothing more");
  BootToLobby();
  GiftPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  GiftItem& four = *panel->gameList[0].Get();
  ASSERT_EQ(four.PosterFrames().size(), 2u);
  EXPECT_TRUE(log.Contains(GiftItem::kFailedGif));
  EXPECT_TRUE(panel->gameList[2].Get()->PosterFrames().empty()) << "the broken poster plays nothing";
  EXPECT_EQ(IconWidth(*panel->gameList[2].Get()), 30) << "and the icon stays";

  auto shown = [&] { return four.targetImage.Get()->sprite()->texture(); };
  const auto& frames = four.PosterFrames();
  // Find the start of the first frame, then follow the delays: 0.2 s, 0.5 s, round again.
  ASSERT_TRUE(RunFramesUntil(
      host, [&] { return shown() == frames[1].texture; }, 120));
  // Time counts from the moment frames[1] appears, which lasts 0.5 s. At 0.49 it is still shown,
  // at 0.52 frames[0] has taken over, at 0.67 that is still up, and at 0.74, past its end at 0.7,
  // frames[1] is back. The checks keep a small distance from each change because time moves in
  // whole frames.
  Seconds(0.49);
  EXPECT_EQ(shown(), frames[1].texture);
  Seconds(0.03);
  EXPECT_EQ(shown(), frames[0].texture) << "round from the last to the first";
  Seconds(0.15);
  EXPECT_EQ(shown(), frames[0].texture);
  Seconds(0.07);
  EXPECT_EQ(shown(), frames[1].texture);

  // A new playback stops the one before.
  four.PlayGif({{frames[0].texture, 10.0f}});
  Seconds(2);
  EXPECT_EQ(shown(), frames[0].texture);
}

}  // namespace
