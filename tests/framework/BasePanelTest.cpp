/*
 * Checks how a panel collects its child controls by name and passes their events to its virtual
 * handlers. The fixture builds a small tree of UI objects and adds a RecordingPanel to the root.
 * Tests then look controls up with GetControl, fire them, and compare the strings the handlers
 * stored in heard, or the errors logged for lookups that failed.
 */
#include <string>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Toggle.h"
#include "Scripts/Framework/UI/BasePanel.h"
#include "TestSupport.h"

namespace {

using Platform::CreateUIObject;
using Platform::GameObject;

class RecordingPanel : public BasePanel {
 public:
  void ShowMe() override {}
  void HideMe() override {}
  void ClickBtn(const std::string& name) override { heard.push_back("click " + name); }
  void SliderValueChange(const std::string& name, float value) override {
    // Stores tenths as a whole number to keep float formatting out of the comparison: 0.5 becomes
    // "5".
    heard.push_back("slide " + name + " " + std::to_string(static_cast<int>(value * 10)));
  }
  void ToggleValueChange(const std::string& name, bool value) override {
    heard.push_back("toggle " + name + (value ? " on" : " off"));
  }
  std::vector<std::string> heard;
};

// A panel as a template makes it: a button with an image and the editor's default text child,
// a hidden settings frame with a toggle and a slider, a title, an icon, and a duplicate name.
class Controls : public EngineTest {
 protected:
  Controls() {
    GameObject* root = CreateUIObject("RecordingPanel");
    GameObject* ok = CreateUIObject("okBtn", root->transform());
    ok->AddComponent<Platform::Image>();
    ok->AddComponent<Platform::Button>();
    CreateUIObject("Text (Legacy)", ok->transform())->AddComponent<Platform::Text>();
    GameObject* frame = CreateUIObject("frame", root->transform());
    // Hidden on purpose: the toggle and slider below it are found only if the search includes
    // inactive objects.
    frame->SetActive(false);
    CreateUIObject("musicToggle", frame->transform())->AddComponent<Platform::Toggle>();
    CreateUIObject("volume", frame->transform())->AddComponent<Platform::Slider>();
    CreateUIObject("title", root->transform())->AddComponent<Platform::Text>();
    CreateUIObject("icon", root->transform())->AddComponent<Platform::Image>();
    // Repeats the name with another kind, so a lookup by type shows which of the two was kept.
    CreateUIObject("title", frame->transform())->AddComponent<Platform::Image>();
    // Added last, when all the children it has to collect are already in place.
    panel = root->AddComponent<RecordingPanel>();
  }
  RecordingPanel* panel = nullptr;
};

TEST_F(Controls, CollectedByNameFirstKindWinsDefaultNamesSkipped) {
  // The names come back sorted and title appears once. frame is absent because it carries no
  // control, and "Text (Legacy)" because it is a default name.
  EXPECT_EQ(panel->ControlNames(), (std::vector<std::string>{"icon", "musicToggle", "okBtn", "title", "volume"}));
  EXPECT_NE(panel->GetControl<Platform::Button>("okBtn"), nullptr) << "a button and an image: stored as the button";
  EXPECT_NE(panel->GetControl<Platform::Toggle>("musicToggle"), nullptr) << "inactive ones are collected too";
  EXPECT_NE(panel->GetControl<Platform::Text>("title"), nullptr) << "the first found under a name wins";
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(Controls, AskingForAMissingNameOrAnotherKindLogsTheError) {
  EXPECT_EQ(panel->GetControl<Platform::Image>("okBtn"), nullptr);
  EXPECT_EQ(panel->GetControl<Platform::Text>("Text (Legacy)"), nullptr);
  // The two failures read differently: okBtn is known but not stored as an Image, so its message
  // names the type, while the default-named text was never collected.
  EXPECT_EQ(log.errors(),
            (std::vector<std::string>{"不存在对应名字okBtn类型为Image的组件", "不存在对应名字Text (Legacy)的组件"}));
}

TEST_F(Controls, ClicksSlidesAndFlipsReachTheHandlersWithTheControlName) {
  panel->GetControl<Platform::Button>("okBtn")->onClick.Invoke();
  panel->GetControl<Platform::Slider>("volume")->SetValue(0.5f);
  // Flips whatever state the toggle starts in, so the value really changes and the handler is
  // called.
  panel->GetControl<Platform::Toggle>("musicToggle")
      ->SetIsOn(!panel->GetControl<Platform::Toggle>("musicToggle")->isOn());
  ASSERT_EQ(panel->heard.size(), 3u);
  EXPECT_EQ(panel->heard[0], "click okBtn");
  EXPECT_EQ(panel->heard[1], "slide volume 5");
  // rfind with position 0 matches only at the start of the string. The on or off at the end is
  // left unchecked because it depends on the toggle's starting state.
  EXPECT_EQ(panel->heard[2].rfind("toggle musicToggle", 0), 0u);
}

}  // namespace
