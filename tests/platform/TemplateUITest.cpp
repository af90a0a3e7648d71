// Templates of UI objects: the built-in canvas and camera, controls with their references, and
// copies of live UI objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Assets/BuiltinTemplates.h"
#include "Platform/Assets/GameObjectTemplate.h"
#include "Platform/Assets/Instantiate.h"
#include "Platform/Assets/Resources.h"
#include "Platform/Host/PlatformComponents.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Camera.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Toggle.h"
#include "TestSupport.h"

using namespace Platform;

namespace {

// Googletest builds a new fixture for each test, so both registrations run before every test body,
// and names such as "UI/Canvas" can be loaded there.
class TemplateUI : public EngineTest {
 protected:
  TemplateUI() {
    RegisterPlatformComponents();
    RegisterBuiltinTemplates();
  }
  // Joins the logged errors, one to a line, so that a failed check prints what went wrong. Without
  // errors the text is empty.
  std::string Errors() const {
    std::string all;
    for (const std::string& line : log.errors()) all += line + "\n";
    return all;
  }
  // The path starts below the object, whose own name is not part of it: "OkBtn/Label" goes down
  // two levels. A path that leads nowhere gives null; the object itself must not be null.
  static GameObject* Child(GameObject* object, const std::string& path) {
    Transform* found = object->transform()->Find(path);
    return found ? found->gameObject() : nullptr;
  }
};

TEST_F(TemplateUI, TheBuiltInCanvasHasItsScalerAndFourStretchedLayers) {
  GameObject* canvas = Instantiate(*Resources::Load<GameObjectTemplate>("UI/Canvas"));
  EXPECT_TRUE(log.errors().empty()) << Errors();
  // ASSERT ends the test at once, so the lines below can use the components without testing them
  // again.
  ASSERT_TRUE(RectTransformOf(canvas));
  ASSERT_TRUE(canvas->GetComponent<Canvas>());
  const auto* scaler = canvas->GetComponent<CanvasScaler>();
  ASSERT_TRUE(scaler);
  EXPECT_EQ(scaler->referenceResolution, Vector2(1080, 1920));
  // Always 1080 across: the play field spans the canvas.
  EXPECT_EQ(scaler->screenMatchMode, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  EXPECT_EQ(scaler->matchWidthOrHeight, 0);
  // Names are gathered in sibling order, so the one comparison after the loop checks the number of
  // layers, their names and their order.
  std::vector<std::string> layers;
  for (Transform* child : canvas->transform()->children()) {
    layers.push_back(child->gameObject()->name());
    const RectTransform* rect = RectTransformOf(child->gameObject());
    ASSERT_TRUE(rect);
    // Anchors at opposite corners with no size added make a layer as large as its parent: on a
    // canvas 1080 wide that is 1080 * (1 - 0) + 0 = 1080.
    EXPECT_EQ(rect->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(rect->sizeDelta(), Vector2(0, 0));
  }
  EXPECT_EQ(layers, (std::vector<std::string>{"Bottom", "Middle", "Top", "System"}));

  GameObject* camera = Instantiate(*Resources::Load<GameObjectTemplate>("UI/UICamera"));
  ASSERT_TRUE(camera->GetComponent<Camera>());
  EXPECT_FLOAT_EQ(camera->GetComponent<Camera>()->orthographicSize, 9.6f);
  EXPECT_TRUE(Instantiate(*Resources::Load<GameObjectTemplate>("UI/EventSystem")));
  // The log is checked a second time because the camera and the event system were made after the
  // first check.
  EXPECT_TRUE(log.errors().empty()) << Errors();
}

// Paths in reference fields start below the template's root, not at the object that holds the
// component: the slider on Volume names its child as "Volume/Fill", and the button names its own
// object as "OkBtn". The raw string ends at the first closing parenthesis followed by a quote, so
// the JSON must not contain that pair.
constexpr const char* kControls = R"({"name": "Controls",
  "components": [{"type": "RectTransform", "fields": {"sizeDelta": [600, 400]}}],
  "children": [
    {"name": "OkBtn", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                           "anchoredPosition": [0, 20], "sizeDelta": [200, 80]}},
      {"type": "Image", "fields": {"color": [1, 0.5, 0], "type": "Sliced", "raycastTarget": true}},
      {"type": "Button", "fields": {"targetGraphic": "OkBtn", "pressedScale": 0.9}}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform"},
       {"type": "Text", "fields": {"text": "OK", "fontSize": 40, "alignment": "MiddleCenter", "fontStyle": "Bold"}}]}]},
    {"name": "Volume", "components": [{"type": "RectTransform"},
      {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 7, "direction": "BottomToTop",
                                    "fillRect": "Volume/Fill"}}],
     "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "Music", "components": [{"type": "RectTransform"},
      {"type": "Toggle", "fields": {"isOn": false, "graphic": "Music/Check"}}],
     "children": [{"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}
  ]})";

TEST_F(TemplateUI, ControlsGetTheirValuesAndTheirGraphics) {
  GameObject* root = Instantiate(*GameObjectTemplate::FromJson("Controls", kControls));
  EXPECT_TRUE(log.errors().empty()) << Errors();
  GameObject* ok = Child(root, "OkBtn");
  const RectTransform* rect = RectTransformOf(ok);
  EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 20));
  EXPECT_EQ(rect->sizeDelta(), Vector2(200, 80));
  EXPECT_EQ(rect->pivot(), Vector2(0.5f, 0));
  const Image* image = ok->GetComponent<Image>();
  // The template gives only three numbers for the colour; the alpha is then 1.
  EXPECT_EQ(image->color(), Color(1, 0.5f, 0, 1));
  EXPECT_EQ(image->type, Image::Type::Sliced);
  const Button* button = ok->GetComponent<Button>();
  // OkBtn holds a RectTransform, an Image and the Button itself. The path names just the object,
  // and the type of the field picks the Image.
  EXPECT_EQ(button->targetGraphic(), image) << "a path alone finds the first fitting component";
  EXPECT_FLOAT_EQ(button->pressedScale, 0.9f);
  const Text* label = Child(root, "OkBtn/Label")->GetComponent<Text>();
  EXPECT_EQ(label->text(), "OK");
  EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(label->fontStyle, FontStyle::Bold);

  const Slider* slider = Child(root, "Volume")->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->maxValue(), 10);
  // If 7 went in while a range with a lower top was in force, it could be cut down to that top. So
  // minValue and maxValue have to be applied first.
  EXPECT_FLOAT_EQ(slider->value(), 7) << "the range is set before the value";
  EXPECT_EQ(slider->direction, Slider::Direction::BottomToTop);
  EXPECT_EQ(slider->fillRect(), RectTransformOf(Child(root, "Volume/Fill")));
  const Toggle* toggle = Child(root, "Music")->GetComponent<Toggle>();
  EXPECT_FALSE(toggle->isOn());
  // The graphic sits on a child, so this reference can only be filled once the whole tree of
  // objects exists.
  EXPECT_EQ(toggle->graphic(), Child(root, "Music/Check")->GetComponent<Image>());
}

// Middle and Top are stretched alike, so moving from one to the other must leave the copy's layout
// numbers the same as the panel's.
TEST_F(TemplateUI, ACopyOfAUIObjectKeepsItsLayoutAndPointsIntoItself) {
  GameObject* canvas = Instantiate(*Resources::Load<GameObjectTemplate>("UI/Canvas"));
  GameObject* panel =
      Instantiate(*GameObjectTemplate::FromJson("Controls", kControls), Child(canvas, "Middle")->transform());
  // Changes the live object only. The copy showing "Changed" and not the template's "OK" proves
  // that copying reads present values and does not go back to the template.
  Child(panel, "OkBtn/Label")->GetComponent<Text>()->SetText("Changed");
  GameObject* copy = Instantiate(panel, Child(canvas, "Top")->transform());
  EXPECT_TRUE(log.errors().empty()) << Errors();
  const RectTransform* from = RectTransformOf(Child(panel, "OkBtn"));
  const RectTransform* to = RectTransformOf(Child(copy, "OkBtn"));
  // Checked before use, as the copy might lack its RectTransform; the comparisons below follow the
  // pointer.
  ASSERT_TRUE(to);
  EXPECT_EQ(to->anchorMin(), from->anchorMin());
  EXPECT_EQ(to->anchoredPosition(), from->anchoredPosition());
  EXPECT_EQ(to->sizeDelta(), from->sizeDelta());
  EXPECT_EQ(to->localPosition(), from->localPosition());
  // Both sides are taken from the copy. A reference carried over unchanged would still point at
  // the panel's Image, which is another object, and fail here.
  EXPECT_EQ(Child(copy, "OkBtn")->GetComponent<Button>()->targetGraphic(), Child(copy, "OkBtn")->GetComponent<Image>());
  EXPECT_EQ(Child(copy, "OkBtn/Label")->GetComponent<Text>()->text(), "Changed");
  EXPECT_EQ(Child(copy, "Volume")->GetComponent<Slider>()->fillRect(), RectTransformOf(Child(copy, "Volume/Fill")));
  // The value is above 1 and has to arrive together with its range, in the copy as in the
  // template.
  EXPECT_FLOAT_EQ(Child(copy, "Volume")->GetComponent<Slider>()->value(), 7);
}

}  // namespace
