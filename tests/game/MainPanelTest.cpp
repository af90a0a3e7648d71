// The lobby from its real template: the layout fitted to the screen's shape, the numbers it
// shows, the skin offer once per run and what its buttons start.
#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "GameTestSupport.h"
#include "Platform/Assets/GameObjectTemplate.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/Framework/Res/ABMgr.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Scene/WatermelonSceneMgr.h"
#include "Scripts/Game/UI/MainPanel.h"
#include "Scripts/Game/UI/SettingPanel.h"
#include "Scripts/Game/UI/SkinPanel.h"

namespace {

// Boots the app at a chosen screen size and checks the lobby panel against the template it was
// built from, the game data and the log. Lobby holds the shared steps: StartOn boots and fetches
// the panel, Click presses a button and lets frames pass, PlayAndReturn goes to the game scene and
// back. Tests call StartOn first, since the other steps read the panel pointer it fills. Game
// state is set straight on GameDataMgr between steps, and the parameterised fixtures give each row
// a boot of its own.
const char* const kControls[] = {"bestText", "watermelonText", "challengeBtn", "classicalBtn", "settingBtn", "skinBtn"};

class Lobby : public GameTest {
 protected:
  // Starts the app on a screen of that size and waits until the loading screen has gone.
  void StartOn(int width, int height) {
    // The size goes in before the boot because the lobby fits its layout to the screen once and
    // keeps it afterwards.
    Platform::Application::SetScreenSize(width, height);
    Boot();
    Seconds(4.5);
    UIMgr::Instance()->GetPanel<MainPanel>([this](MainPanel* shown) { panel = shown; });
    ASSERT_NE(panel, nullptr);
  }

  Platform::RectTransform* Rect(const std::string& control) const {
    // The name's ending picks the component type: a name ending in Text is looked up as a Text,
    // anything else as a Button. The cast gives both branches the common type that the conditional
    // needs.
    Platform::Component* found = control.ends_with("Text")
                                     ? static_cast<Platform::Component*>(panel->GetControl<Platform::Text>(control))
                                     : panel->GetControl<Platform::Button>(control);
    // Null when the panel has no such control or its transform is not a RectTransform. Y uses the
    // result unchecked, so pass names that exist.
    return found ? dynamic_cast<Platform::RectTransform*>(found->transform()) : nullptr;
  }
  float Y(const std::string& control) const { return Rect(control)->anchoredPosition().y; }

  // Where the template puts a control, before any fitting.
  static float TemplateX(const std::string& control) { return TemplatePosition(control, 0); }
  static float TemplateY(const std::string& control) { return TemplatePosition(control, 1); }
  // Axis 0 is x and 1 is y, the index into the position stored in the template.
  static float TemplatePosition(const std::string& control, int axis) {
    std::shared_ptr<Platform::GameObjectTemplate> asset;
    // The callback has to have run by the time this call returns, as the next statement already
    // reads asset.
    ABMgr::Instance()->LoadResAsync<Platform::GameObjectTemplate>(
        "ui", "MainPanel", [&](auto loaded) { asset = std::move(loaded); }, true);
    const Platform::GameObjectTemplate::Node* node = Find(asset->root(), control);
    // The position is read from the node's first component, and one that stores no position counts
    // as 0.
    const nlohmann::json& fields = node->components.front().fields;
    return fields.contains("anchoredPosition") ? fields["anchoredPosition"][axis].get<float>() : 0.0f;
  }
  // Searches depth first, a node before its children, so the first match wins if a name occurs
  // twice. Null when there is none.
  static const Platform::GameObjectTemplate::Node* Find(const Platform::GameObjectTemplate::Node& at,
                                                        const std::string& name) {
    if (at.name == name) return &at;
    for (const auto& child : at.children)
      if (const auto* found = Find(child, name)) return found;
    return nullptr;
  }

  void Click(const std::string& button) {
    panel->GetControl<Platform::Button>(button)->Click();
    // Ten frames let what the click started, a scene change or an opening panel, finish before the
    // caller looks.
    Frames(10);
  }
  // A game started from the lobby and left again, as the pause panel's home button does.
  void PlayAndReturn() {
    Click("classicalBtn");
    // Confirms that the game scene was reached; without it, loading the lobby again would not be a
    // return.
    ASSERT_EQ(Platform::SceneManager::activeSceneName(), "Game");
    WatermelonSceneMgr::Instance()->LoadScene(E_WatermelonScene::Lobby);
    Frames(10);
  }
  bool SkinShown() const { return UIMgr::Instance()->IsPanelShow<SkinPanel>(); }

  GameDataMgr& data = *GameDataMgr::Instance();
  // Null until StartOn. It can be used after PlayAndReturn because the lobby panel is hidden and
  // shown again, not rebuilt.
  MainPanel* panel = nullptr;
};

// One screen shape per test, so each starts a fresh run of the app.
struct Shape {
  int width, height;
  // Width divided by height as the log prints it, such as 1080 / 1920 = 0.5625.
  const char* logged;
  // The offsets are distances without a sign: the test adds the Up ones and subtracts the Down
  // ones.
  float fruitscale, buttonScale, textUp, challengeDown, classicDown, roundUp;
};

// GoogleTest finds this function by its name and prints a failing row with it, in place of the raw
// bytes of the struct.
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.width << "x" << shape.height; }

class LobbyOnScreen : public Lobby, public testing::WithParamInterface<Shape> {};

TEST_P(LobbyOnScreen, ItsShapePicksTheFruitScaleTheButtonScaleAndTheOffsets) {
  const Shape& c = GetParam();
  StartOn(c.width, c.height);
  EXPECT_TRUE(log.Contains(std::string("长宽比：") + c.logged));
  EXPECT_EQ(data.fruitscale, c.fruitscale);
  for (const char* button : {"classicalBtn", "challengeBtn"})
    EXPECT_EQ(Rect(button)->localScale(), (Platform::Vector3{c.buttonScale, c.buttonScale, c.buttonScale})) << button;
  // Same order as kControls, so the two must change together. For 1440x1920 the moves are +100,
  // +100, -300, -280, +120 and +120.
  const float moved[] = {c.textUp, c.textUp, -c.challengeDown, -c.classicDown, c.roundUp, c.roundUp};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Y(kControls[i]), TemplateY(kControls[i]) + moved[i]) << kControls[i];
  for (const char* control : {"bestText", "classicalBtn", "skinBtn"})
    EXPECT_EQ(Rect(control)->anchoredPosition().x, TemplateX(control)) << control << ": x stays";
}

// 0.42f, 0.49f, 0.56f and 0.63f fall on either side of their bounds once widened to double.
INSTANTIATE_TEST_SUITE_P(Rows, LobbyOnScreen,
                         testing::Values(Shape{1050, 2500, "0.42", 1.0f, 1.0f, 0, 0, 0, 0},
                                         Shape{1080, 2340, "0.46153846", 1.0f, 1.0f, 0, 100, 100, 0},  // 9:19.5
                                         Shape{1225, 2500, "0.49", 1.0f, 1.0f, 50, 100, 100, 50},
                                         Shape{1400, 2500, "0.56", 0.8f, 0.9f, 80, 250, 250, 100},
                                         Shape{1080, 1920, "0.5625", 0.8f, 0.9f, 80, 250, 250, 100},  // 9:16
                                         Shape{1575, 2500, "0.63", 0.8f, 0.9f, 80, 250, 250, 100},
                                         Shape{1440, 1920, "0.75", 0.75f, 0.85f, 100, 300, 280, 120}),  // 3:4
                         [](const testing::TestParamInfo<Shape>& info) {
                           // Gives rows names such as 1080x1920. GoogleTest needs them unique and
                           // made of letters, digits and underscores.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(Lobby, TheLayoutIsFittedOnceAndStaysWhenTheLobbyIsShownAgain) {
  // This shape has a nonzero offset for each of the six controls, so a second fitting would show:
  // challengeBtn would drop another 300.
  StartOn(1440, 1920);
  float before[6];
  for (int i = 0; i < 6; ++i) before[i] = Y(kControls[i]);
  PlayAndReturn();
  MainPanel* again = nullptr;
  UIMgr::Instance()->GetPanel<MainPanel>([&](MainPanel* shown) { again = shown; });
  EXPECT_EQ(again, panel) << "the same object, hidden while the game ran";
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Y(kControls[i]), before[i]) << kControls[i];
  EXPECT_EQ(Rect("classicalBtn")->localScale().x, 0.85f);
  const auto lines = log.lines();
  // rfind with start 0 matches only at the beginning of a line. A second fitting would log its
  // ratio again and make the count 2.
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("长宽比：", 0) == 0; }),
      1);
}

TEST_F(Lobby, ItShowsTheBestScoreAndTheWatermelonsAsPlainNumbersOnEveryShow) {
  StartOn(1080, 2340);
  EXPECT_EQ(panel->GetControl<Platform::Text>("bestText")->text(), "0");
  EXPECT_EQ(panel->GetControl<Platform::Text>("watermelonText")->text(), "0");
  // Written straight into the data while the lobby is up, so the new numbers appear only if a
  // later show reads them again.
  data.generalData.bestscore = 12345;
  data.generalData.watermelonnum = 7;
  PlayAndReturn();
  EXPECT_EQ(panel->GetControl<Platform::Text>("bestText")->text(), "12345");
  EXPECT_EQ(panel->GetControl<Platform::Text>("watermelonText")->text(), "7");
}

TEST_F(Lobby, TheModeButtonsCountTheStartPickTheModeAndLoadTheGame) {
  struct Case {
    const char* button;
    int gamemode;
  };
  StartOn(1080, 2340);
  int starts = 0;
  for (const Case& c : {Case{"challengeBtn", 1}, Case{"classicalBtn", 0}}) {
    // Begins in the other mode, so the click has to change it: 0 before challengeBtn, 1 before
    // classicalBtn.
    data.gamemode = 1 - c.gamemode;
    Click(c.button);
    // The count runs on across the cases: 1 after the first button, 2 after the second.
    EXPECT_EQ(data.loginnum, ++starts) << c.button;
    EXPECT_EQ(data.gamemode, c.gamemode) << c.button;
    EXPECT_EQ(Platform::SceneManager::activeSceneName(), "Game") << c.button;
    // The whole list is compared, so this also shows that the lobby panel was hidden.
    EXPECT_EQ(UIMgr::Instance()->ShownPanelNames(), (std::vector<std::string>{"BattlePanel"})) << c.button;
    // Returns to the lobby so that the next case finds its button shown again.
    WatermelonSceneMgr::Instance()->LoadScene(E_WatermelonScene::Lobby);
    Frames(10);
  }
}

// The offer comes on the return to the lobby after the 3rd, 5th, 7th... start of a run.
class SkinOffer : public Lobby, public testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(SkinOffer, ComesBackAfterTheOddStartsFromTheThird) {
  const auto [start, offered] = GetParam();
  StartOn(1080, 2340);
  // PlayAndReturn adds one start, so the row for 9 sets 8 and reaches the ninth with a single
  // game.
  data.loginnum = start - 1;
  PlayAndReturn();
  EXPECT_EQ(data.loginnum, start);
  EXPECT_EQ(SkinShown(), offered);
  EXPECT_EQ(data.checkSkinflag, offered);
  EXPECT_FALSE(data.ishomeIn) << "the skin panel takes the flag as it opens";
  EXPECT_EQ(data.curSkinIndex, offered ? 5 : 0) << "the offered skin panel opens on a locked theme";
}

INSTANTIATE_TEST_SUITE_P(Starts, SkinOffer,
                         testing::Values(std::pair{1, false}, std::pair{2, false}, std::pair{3, true},
                                         std::pair{4, false}, std::pair{5, true}, std::pair{8, false},
                                         std::pair{9, true}),
                         [](const testing::TestParamInfo<std::pair<int, bool>>& info) {
                           return "Start" + std::to_string(info.param.first);
                         });

TEST_F(Lobby, TheSkinOfferComesOncePerRun) {
  StartOn(1080, 2340);
  EXPECT_FALSE(SkinShown()) << "not on the first lobby";
  // Three real starts, counted up from 0, reach the first one that brings the offer.
  for (int start = 1; start <= 3; ++start) PlayAndReturn();
  ASSERT_TRUE(SkinShown());
  UIMgr::Instance()->HidePanel<SkinPanel>(true);
  // Cleared by hand, so that the last check would catch a later return setting it again.
  data.ishomeIn = false;
  PlayAndReturn();
  PlayAndReturn();
  // In a fresh run the fifth start brings the offer, as SkinOffer shows, so its absence here comes
  // from the earlier offer.
  EXPECT_EQ(data.loginnum, 5);
  EXPECT_FALSE(SkinShown()) << "already offered at the 3rd start";
  EXPECT_FALSE(data.ishomeIn);
}

TEST_F(Lobby, TheSkinAndSettingButtonsOpenTheirPanels) {
  StartOn(1080, 2340);
  // Left over from an automatic offer: the button's own show must not open on a locked theme.
  data.ishomeIn = true;
  // Theme 1 differs from both indexes expected in SkinOffer, 0 and 5, so the index checked below
  // must come from the current theme.
  data.generalData.themeid = 1;
  Click("skinBtn");
  EXPECT_TRUE(SkinShown());
  EXPECT_FALSE(data.ishomeIn);
  EXPECT_EQ(data.curSkinIndex, 1) << "opened by hand: the panel starts on the current theme";
  EXPECT_FALSE(data.checkSkinflag) << "the automatic offer is still to come";
  Click("settingBtn");
  EXPECT_TRUE(UIMgr::Instance()->IsPanelShow<SettingPanel>());
  // Neither button counts as a start or leaves the lobby scene.
  EXPECT_EQ(data.loginnum, 0);
  EXPECT_EQ(Platform::SceneManager::activeSceneName(), "Lobby");
}

}  // namespace
