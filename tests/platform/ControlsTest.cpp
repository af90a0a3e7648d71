// Toggles, sliders, dropdowns and text fields driven by the pointer.
#include "Platform/UI/Dropdown.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Toggle.h"
#include "UiTestSupport.h"

using namespace Platform;

namespace {

class Controls : public UiTest {};

TEST_F(Controls, AToggleFlipsOnEachClickAndShowsItsCheckmark) {
  Image* box = AddImage("musicTog", {0, 0}, {100, 100});
  auto* toggle = box->gameObject()->AddComponent<Toggle>();
  Image* check = AddImage("Checkmark", {0, 0}, {60, 60}, box->transform());
  toggle->SetGraphic(check);
  std::vector<bool> changes;
  toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  // The toggle starts out on, so the first tap turns it off and the second turns it on again.
  Tap({0, 0});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->enabled());
  Tap({10, 10});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(check->enabled());
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetIsOn(false);
  // Two entries for four changes asked for: the silent setter reports nothing, and SetIsOn(false)
  // then finds the toggle already off.
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(Controls, ASliderFollowsTheFingerFromThePressOn) {
  Image* bar = AddImage("volumeSlider", {0, 0}, {400, 40});
  auto* slider = bar->gameObject()->AddComponent<Slider>();
  GameObject* fill = CreateUIObject("Fill", bar->transform());
  slider->SetFillRect(RectTransformOf(fill));
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

  // The bar is 400 wide and centred on 0, so it starts at -200. A press at -100 is 100 along it,
  // and 100 / 400 = 0.25.
  Press({-100, 0});
  EXPECT_NEAR(slider->value(), 0.25f, 1e-3f) << "a press sets the value at once";
  MoveTo({-97, 0});
  EXPECT_NEAR(slider->value(), 0.2575f, 1e-3f) << "no drag threshold for a slider";
  MoveTo({300, 0});
  EXPECT_FLOAT_EQ(slider->value(), 1) << "clamped at the end";
  Release({300, 0});
  // One value each for the press, the small move and the clamped move; the release at the same
  // place adds none.
  EXPECT_EQ(values.size(), 3u);
  EXPECT_FLOAT_EQ(RectTransformOf(fill)->anchorMax().x, 1);

  slider->SetRange(0, 10);
  slider->wholeNumbers = true;
  slider->SetValue(3.4f);
  EXPECT_FLOAT_EQ(slider->value(), 3);
  // The value 3.4 was rounded to 3, and the fill's anchor takes its share of the range, 3 / 10.
  EXPECT_FLOAT_EQ(RectTransformOf(fill)->anchorMax().x, 0.3f);
}

TEST_F(Controls, ADropdownStepsThroughItsOptions) {
  Image* box = AddImage("langDropdown", {0, 0}, {300, 80});
  auto* dropdown = box->gameObject()->AddComponent<Dropdown>();
  GameObject* caption = CreateUIObject("Label", box->transform());
  auto* text = caption->AddComponent<Text>();
  dropdown->SetCaptionText(text);
  dropdown->AddOptions({"English", "中文"});
  EXPECT_EQ(text->text(), "English");
  Tap({0, 0});
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_EQ(text->text(), "中文");
  Tap({0, 0});
  // Stepping on from the last option wraps round to the first.
  EXPECT_EQ(dropdown->value(), 0);
  // An index past the end is held at the last option, here 1, and does not wrap as a tap does.
  dropdown->SetValue(7);
  EXPECT_EQ(dropdown->value(), 1);
}

TEST_F(Controls, AnInputFieldTakesFocusOnClickAndReportsTheEndOfTheEdit) {
  Image* box = AddImage("nameInput", {0, 0}, {300, 80});
  auto* field = box->gameObject()->AddComponent<InputField>();
  GameObject* shown = CreateUIObject("Text", box->transform());
  field->SetTextComponent(shown->AddComponent<Text>());
  field->characterLimit = 3;
  std::string ended;
  field->onEndEdit.AddListener([&](const std::string& text) { ended = text; });
  Tap({0, 0});
  EXPECT_TRUE(field->isFocused());
  // Each of the two Chinese characters takes three bytes in UTF-8, so a limit of three bytes would
  // keep only the first.
  field->SetText("水果abc");
  EXPECT_EQ(field->text(), "水果a") << "cut by characters, not bytes";
  EXPECT_EQ(field->textComponent()->text(), "水果a");
  field->DeactivateInputField();
  EXPECT_EQ(ended, "水果a");
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
